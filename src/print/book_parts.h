// The parts of the season book that read the journal and the photo album, each starting a
// page under its heading and flowing over as many pages as it needs; a part with nothing to
// show is left out.
#pragma once

#include <QString>
#include <cstdint>

#include "engine/database.h"

class BookPages;

// The user's journal entries dated in `year`, in date order, each under its date, with their
// formatting (fonts, sizes, colours, bold, italic, underline, alignment, indents, bullets) at
// their real size. An entry longer than the room left carries over between its lines.
void PaintJournalPart(BookPages& pages, engine::Database& db, int32_t user_num, int year);

// The user's photo album in the album's order, two pictures to a page, each with its
// description below it.
void PaintAlbumPart(BookPages& pages, engine::Database& db, int32_t user_num);

// The path of the first photo of the user's album; empty when the album is empty.
QString FirstAlbumPicture(engine::Database& db, int32_t user_num);
