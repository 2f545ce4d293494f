/*
 * Prints a user's photo album. AlbumOf reads each photo's number, description and path, ordered by
 * number. FirstAlbumPicture uses only the first path. PaintAlbumPart lays the photos out two to a
 * page, each in a slot holding a picture box with its description below. Each picture is decoded
 * only when PaintPictureFile draws it.
 */
#include <QPainter>
#include <algorithm>
#include <vector>

#include "data/query_reads.h"
#include "engine/query.h"
#include "kit/string_res.h"
#include "print/book_pages.h"
#include "print/book_parts.h"
#include "print/book_picture.h"

namespace {

constexpr double kDescriptionPoints = 10;
constexpr int kDescriptionLines = 3;  // a description holds at most 250 characters
constexpr int kPhotosPerPage = 2;

struct AlbumPhoto {
    int64_t number = 0;  // AutoInc: the album's order
    QString description;
    QString path;
};

// The album's photos by their paths and descriptions only: the pictures are read one at a
// time as they are drawn.
std::vector<AlbumPhoto> AlbumOf(engine::Database& db, int32_t user_num) {
    engine::Query photos(db, "SELECT AutoInc, Desc, Photo FROM Photos WHERE UserNum = :user");
    photos.SetParam("user", engine::Value(user_num));
    photos.Open();
    std::vector<AlbumPhoto> album;
    for (int64_t row = 0; row < photos.RowCount(); ++row) {
        // A value that is not text, such as a null field, becomes an empty string.
        const auto text = [&](const char* field) {
            const engine::QueryValue& value = photos.Get(row, field);
            return value.IsText() ? QString::fromStdString(value.Text()) : QString();
        };
        album.push_back(
            {data::IntegerOrZero(photos.Get(row, "AutoInc")), text("Desc"), text("Photo")});
    }
    // The query has no ORDER BY, so the order comes from this sort. std::sort is not stable, so
    // photos with equal numbers keep no set order.
    std::sort(album.begin(), album.end(),
              [](const AlbumPhoto& a, const AlbumPhoto& b) { return a.number < b.number; });
    return album;
}

}  // namespace

QString FirstAlbumPicture(engine::Database& db, int32_t user_num) {
    const std::vector<AlbumPhoto> album = AlbumOf(db, user_num);
    // An empty album gives an empty QString.
    return album.empty() ? QString() : album.front().path;
}

void PaintAlbumPart(BookPages& pages, engine::Database& db, int32_t user_num) {
    const std::vector<AlbumPhoto> album = AlbumOf(db, user_num);
    if (album.empty()) return;
    // The part starts on a new page unless the current page is still blank.
    pages.FreshPage();
    pages.Heading(LoadStr(SAlbumBookHeading));
    const QFont font = BookPages::Font(kDescriptionPoints);
    const double descriptionHeight = pages.LineHeight(font) * kDescriptionLines;
    const double gap = pages.Pt(18);
    // The room left below the heading is split into two slots with one gap between them. With
    // Left() 4000 and a gap of 150 (18 pt at 600 dpi), each slot is (4000 − 150) / 2 = 1925. Later
    // pages reuse this height, so every picture box matches the first page's.
    const double slot = (pages.Left() - gap * (kPhotosPerPage - 1)) / kPhotosPerPage;
    for (size_t i = 0; i < album.size(); ++i) {
        // Photos 2, 4, … begin a page. Photos 0 and 1 share the page under the heading.
        if (i > 0 && i % kPhotosPerPage == 0) pages.NextPage();
        const double top = pages.Y();
        const QRectF box(pages.Body().left(), top, pages.Body().width(),
                         slot - descriptionHeight - pages.Pt(6));
        // The result is ignored: a photo that does not draw leaves its notice in the box, and its
        // description still follows.
        PaintPictureFile(pages, box, album[i].path);
        QPainter& painter = pages.Painter();
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(box.left(), box.bottom() + pages.Pt(6), box.width(), descriptionHeight),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, album[i].description);
        painter.restore();
        // Moves Y past the slot and the gap to where the second photo of the page starts.
        pages.Advance(slot + gap);
    }
}
