/*
 * Builds the help dialog over the HTML pages under :/help/. A topic number picks a page through a
 * fixed table, and the Contents button returns to the index. Return in the search field replaces
 * the view with links to the matching pages. Search rereads and parses every page on each call.
 * ShowHelp runs the dialog modally, and InstallHelpKey ties it to a window.
 */
#include "kit/help_window.h"

#include <QDirIterator>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/fonts.h"
#include "kit/string_res.h"

namespace {

const QString kHelpFolder = QStringLiteral(":/help/");

struct TopicPage {
    int topic;
    const char* page;
};

// Topic numbers and their page files; the first entry must stay the contents page, since
// HelpTopicPage falls back to it.
constexpr TopicPage kTopicPages[] = {
    {kHelpContents, "index.html"},    {kPhotoAlbumTopic, "photo_album.html"},
    {kJournalTopic, "journal.html"},  {kGameResultsTopic, "game_results.html"},
    {kStatsTopic, "statistics.html"}, {kSprayChartTopic, "spray_chart.html"},
};

struct HelpPage {
    QString file;
    QString title;
    QString text;
};

// Every page of the help with its title and plain text.
QList<HelpPage> HelpPages() {
    // The title comes from the page's HTML title, and the text has its markup stripped, so a
    // search never matches tag names; a page that fails to open is skipped.
    QList<HelpPage> pages;
    QDirIterator it(kHelpFolder, {QStringLiteral("*.html")}, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        QTextDocument document;
        document.setHtml(QString::fromUtf8(file.readAll()));
        pages.append({it.fileName(), document.metaInformation(QTextDocument::DocumentTitle),
                      document.toPlainText()});
    }
    // Sorted by title, so search results read alphabetically whatever order the resource iterator
    // yields.
    std::sort(pages.begin(), pages.end(),
              [](const HelpPage& a, const HelpPage& b) { return a.title < b.title; });
    return pages;
}

}  // namespace

QUrl HelpTopicPage(int topic) {
    const char* page = kTopicPages[0].page;
    // A topic absent from the table keeps the contents page; for example, topic 999 opens
    // qrc:/help/index.html.
    for (const TopicPage& entry : kTopicPages) {
        if (entry.topic == topic) page = entry.page;
    }
    return QUrl(QStringLiteral("qrc:/help/") + QString::fromLatin1(page));
}

HelpWindow::HelpWindow(int topic, QWidget* parent)
    : QDialog(parent), SearchEdit(new QLineEdit(this)), HelpView(new QTextBrowser(this)) {
    setObjectName("HelpWindow");
    setWindowTitle(LoadStr(SHelpCaption));
    setFont(DesignFont(QStringLiteral("Arial"), 13, false));
    resize(640, 520);

    auto* contents = new QPushButton(LoadStr(SHelpContentsBtn), this);
    contents->setObjectName("ContentsBtn");
    // Keeps Return in the search field from also pressing this button as the dialog's default.
    contents->setAutoDefault(false);
    auto* searchLabel = new QLabel(LoadStr(SHelpSearchLabel), this);
    searchLabel->setBuddy(SearchEdit);
    SearchEdit->setObjectName("SearchEdit");
    SearchEdit->setClearButtonEnabled(true);
    HelpView->setObjectName("HelpView");
    HelpView->setOpenExternalLinks(true);
    HelpView->setSearchPaths({kHelpFolder});

    auto* bar = new QHBoxLayout;
    bar->addWidget(contents);
    bar->addStretch();
    bar->addWidget(searchLabel);
    bar->addWidget(SearchEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(HelpView, 1);

    connect(contents, &QPushButton::clicked, this,
            [this] { HelpView->setSource(HelpTopicPage(kHelpContents)); });
    connect(SearchEdit, &QLineEdit::returnPressed, this, [this] { Search(SearchEdit->text()); });
    HelpView->setSource(HelpTopicPage(topic));
}

QUrl HelpWindow::Page() const {
    return HelpView->source();
}

void HelpWindow::Search(const QString& text) {
    // An empty or all-blank text gives no words, and all_of over no words is true, so every page
    // is listed.
    const QStringList words =
        text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QString list;
    for (const HelpPage& page : HelpPages()) {
        const bool all = std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return page.text.contains(word, Qt::CaseInsensitive);
        });
        if (!all) continue;
        // The title is escaped because it goes into markup.
        list += QStringLiteral("<li><a href=\"qrc:/help/%1\">%2</a></li>")
                    .arg(page.file, page.title.toHtmlEscaped());
    }
    // With no match, the view shows the not-found message naming the searched text, escaped like
    // the titles.
    HelpView->setHtml(
        list.isEmpty()
            ? QStringLiteral("<p>%1</p>").arg(FmtLoadStr(SHelpNothingFound, {text}).toHtmlEscaped())
            : QStringLiteral("<ul>%1</ul>").arg(list));
}

void ShowHelp(int topic, QWidget* parent) {
    HelpWindow form(topic, parent);
    form.exec();
}

void InstallHelpKey(QWidget* window, int topic) {
    // Parented to the window, so it lives as long as the window and acts while that window is
    // active.
    auto* key = new QShortcut(QKeySequence::HelpContents, window);
    QObject::connect(key, &QShortcut::activated, window,
                     [window, topic] { ShowHelp(topic, window); });
}
