/*
 * Edits the open user's player profile. The constructor builds the form and fills it through Show
 * from the stored profile, or from an empty one when none is stored. Entered reads the fields back
 * into a profile. OkBtnClick checks the birth date, then the three number fields, then
 * data::ProfileProblem, and only then calls SaveProfile; on any failure it shows a message and the
 * dialog stays open. Execute tells the caller whether anything was stored.
 */
#include "care/profile_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <exception>

#include "care/optional_number.h"
#include "data/record_book.h"
#include "kit/current_user.h"
#include "kit/date_format.h"
#include "kit/message_dialog.h"
#include "kit/window_host.h"
#include "widgets/date_field.h"
#include "widgets/engine_date.h"

namespace {

// The most characters the stored contact holds.
constexpr int kContactLength = 80;
// The age of a player the birth date's calendar first opens at.
constexpr int kTypicalAge = 12;

// The stored letters and what the lists show for them; "" is "not told".
struct Hand {
    const char* stored;
    const char* shown;
};
// The empty first entry is index 0, the fallback that ChooseStored picks.
constexpr Hand kBats[] = {{"", ""}, {"R", "Right"}, {"L", "Left"}, {"S", "Switch"}};
constexpr Hand kThrows[] = {{"", ""}, {"R", "Right"}, {"L", "Left"}};

// The array size is a template parameter, so each table passes as it stands; the stored letter
// becomes the item's data and the shown word its text.
template <size_t N>
QComboBox* HandList(QWidget* parent, const char* name, const Hand (&hands)[N]) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    for (const Hand& hand : hands) list->addItem(hand.shown, QString::fromLatin1(hand.stored));
    return list;
}

// A stored value that is not in the list shows as the empty entry, and Entered then reads back an
// empty string for it.
void ChooseStored(QComboBox* list, const std::string& stored) {
    const int index = list->findData(QString::fromStdString(stored));
    list->setCurrentIndex(index < 0 ? 0 : index);
}

QLineEdit* Line(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

}  // namespace

ProfileDialog::ProfileDialog(data::RecordBook& book, WindowHost& host)
    : QDialog(&host.HostWindow()), book_(book) {
    setObjectName("ProfileDialog");
    setWindowTitle(tr("Profile of %1").arg(host.User().Name()));
    auto* form = new QFormLayout(this);
    // Left empty, the birth date is not told.
    BirthDateEdit = new DateField(this);
    BirthDateEdit->setObjectName("BirthDateEdit");
    BirthDateEdit->setDisplayFormat(ShortDateFormat());
    // A birth date can be no later than today.
    BirthDateEdit->setDateRange(QDate(1900, 1, 1), QDate::currentDate());
    BirthDateEdit->setCalendarStart(QDate::currentDate().addYears(-kTypicalAge));
    form->addRow(tr("Birth date"), BirthDateEdit);
    BatsEdit = HandList(this, "BatsEdit", kBats);
    form->addRow(tr("Bats"), BatsEdit);
    ThrowsEdit = HandList(this, "ThrowsEdit", kThrows);
    form->addRow(tr("Throws"), ThrowsEdit);
    PositionsEdit = Line(this, "PositionsEdit");
    form->addRow(tr("Positions"), PositionsEdit);
    GradYearEdit = Line(this, "GradYearEdit");
    form->addRow(tr("Graduation year"), GradYearEdit);
    SchoolEdit = Line(this, "SchoolEdit");
    form->addRow(tr("School or club"), SchoolEdit);
    HeightEdit = Line(this, "HeightEdit");
    form->addRow(tr("Height (inches)"), HeightEdit);
    WeightEdit = Line(this, "WeightEdit");
    form->addRow(tr("Weight (pounds)"), WeightEdit);
    ContactEdit = Line(this, "ContactEdit");
    ContactEdit->setPlaceholderText(tr("e-mail or phone a coach can reach"));
    // The field stops taking characters at the most the stored contact holds.
    ContactEdit->setMaxLength(kContactLength);
    form->addRow(tr("Contact"), ContactEdit);
    NotesEdit = new QPlainTextEdit(this);
    NotesEdit->setObjectName("NotesEdit");
    NotesEdit->setFixedHeight(72);
    form->addRow(tr("Notes"), NotesEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("ProfileButtons");
    connect(buttons, &QDialogButtonBox::accepted, this, &ProfileDialog::OkBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);

    // The profile is the one of the user in the current row of the user table.
    const int32_t user = book_.UserTable().FieldByName("UserNum").AsInteger();
    // With no stored profile the form starts from a default profile.
    Show(data::ReadProfile(book_, user).value_or(data::PlayerProfile{}));
}

void ProfileDialog::Show(const data::PlayerProfile& profile) {
    // A missing birth date is set as an invalid QDate, which Entered reads back as no birth date.
    BirthDateEdit->setDate(profile.birth_date ? ToQDate(*profile.birth_date) : QDate());
    ChooseStored(BatsEdit, profile.bats);
    ChooseStored(ThrowsEdit, profile.throws);
    PositionsEdit->setText(QString::fromStdString(profile.positions));
    GradYearEdit->setText(OptionalNumberText(profile.graduation_year));
    SchoolEdit->setText(QString::fromStdString(profile.school));
    HeightEdit->setText(OptionalNumberText(profile.height_inches));
    WeightEdit->setText(OptionalNumberText(profile.weight_pounds));
    NotesEdit->setPlainText(QString::fromStdString(profile.notes));
    ContactEdit->setText(QString::fromStdString(profile.contact));
}

data::PlayerProfile ProfileDialog::Entered() const {
    data::PlayerProfile profile;
    // An empty or unreadable date leaves the birth date unset.
    if (BirthDateEdit->date().isValid()) profile.birth_date = ToEngineDate(BirthDateEdit->date());
    profile.bats = BatsEdit->currentData().toString().toStdString();
    profile.throws = ThrowsEdit->currentData().toString().toStdString();
    profile.positions = PositionsEdit->text().trimmed().toStdString();
    // Text that is not a number gives no value here; OkBtnClick rejects such text before Entered
    // is reached.
    profile.graduation_year = ReadOptionalNumber(GradYearEdit->text()).value;
    profile.school = SchoolEdit->text().trimmed().toStdString();
    profile.height_inches = ReadOptionalNumber(HeightEdit->text()).value;
    profile.weight_pounds = ReadOptionalNumber(WeightEdit->text()).value;
    // Notes are kept as typed, unlike the other text fields, which are trimmed.
    profile.notes = NotesEdit->toPlainText().toStdString();
    profile.contact = ContactEdit->text().trimmed().toStdString();
    return profile;
}

void ProfileDialog::OkBtnClick() {
    // A blank field is allowed, but text that does not read as a date is not.
    if (!BirthDateEdit->isBlank() && !BirthDateEdit->date().isValid()) {
        ShowMsg(tr("Type the birth date as %1, or leave it empty.")
                    .arg(DateField::orderHint(BirthDateEdit->displayFormat())),
                mbOk);
        BirthDateEdit->setFocus();
        return;
    }
    // The fields are checked in this order, and the first bad one gets the message and the focus.
    const std::pair<QLineEdit*, QString> numbers[] = {{GradYearEdit, tr("The graduation year")},
                                                      {HeightEdit, tr("The height")},
                                                      {WeightEdit, tr("The weight")}};
    for (const auto& [edit, label] : numbers) {
        if (ReadOptionalNumber(edit->text()).valid) continue;
        ShowMsg(tr("%1 is a whole number, or empty.").arg(label), mbOk);
        edit->setFocus();
        return;
    }
    const data::PlayerProfile profile = Entered();
    // Then the checks that apply to the profile as a whole; an empty string means there is no
    // problem.
    const std::string problem = data::ProfileProblem(profile);
    if (!problem.empty()) {
        ShowMsg(QString::fromStdString(problem), mbOk);
        return;
    }
    // A failed save shows its error and keeps the dialog open with the entries as typed.
    try {
        data::SaveProfile(book_, profile);
    } catch (const std::exception& failure) {
        ShowMsg(QString::fromUtf8(failure.what()), mbOk);
        return;
    }
    accept();
}

// The dialog is accepted only by OkBtnClick after a successful save, so true means a profile was
// stored; Cancel rejects it.
bool ProfileDialog::Execute(data::RecordBook& book, WindowHost& host) {
    ProfileDialog dialog(book, host);
    return dialog.exec() == QDialog::Accepted;
}
