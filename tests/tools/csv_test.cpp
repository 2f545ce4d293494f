/*
 * Covers both sides of CSV. CsvField quotes a cell only when its text needs it. CsvReader splits
 * text into records tagged with the line each starts on, and rejects malformed quoting with that
 * line in the message. The round trip writes a row with MakeCsvWriter and reads it back with
 * CsvReader, checking that every cell's text survives and that quoting tells empty text from null.
 * ReadAll drains a reader until Next gives nothing, and Shown flattens records into strings the
 * cases compare against.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "csv_reader.h"
#include "errors.h"
#include "row_writer.h"

namespace datatool {
namespace {

Cell Text(std::string text) {
    return {Cell::Kind::kText, std::move(text)};
}

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    // A null Cell{} writes nothing while empty text writes a quoted pair, so a reader can tell the
    // two apart. A comma, quote, CR or LF forces quotes, and inner quotes are doubled. Numbers and
    // booleans stay bare.
    const std::vector<std::pair<Cell, std::string>> cases = {
        {Cell{}, ""},
        {Text(""), "\"\""},
        {Text("plain text"), "plain text"},
        {Text("a,b"), "\"a,b\""},
        {Text("say \"hi\""), "\"say \"\"hi\"\"\""},
        {Text("two\nlines"), "\"two\nlines\""},
        {Text("cr\r"), "\"cr\r\""},
        {Cell{Cell::Kind::kNumber, "-12.50"}, "-12.50"},
        {Cell{Cell::Kind::kBoolean, "true"}, "true"},
    };
    for (const auto& [cell, expected] : cases) EXPECT_EQ(CsvField(cell), expected);
}

std::vector<CsvRecord> ReadAll(const std::string& text) {
    std::istringstream in(text);
    CsvReader reader(in);
    std::vector<CsvRecord> records;
    while (auto record = reader.Next()) records.push_back(*record);
    return records;
}

// Records as "line:value|value", a quoted value in brackets.
std::vector<std::string> Shown(const std::vector<CsvRecord>& records) {
    std::vector<std::string> shown;
    for (const CsvRecord& record : records) {
        std::string line = std::to_string(record.line) + ":";
        for (size_t i = 0; i < record.values.size(); ++i) {
            const CsvValue& v = record.values[i];
            // The first value gets no separator. A quoted value is bracketed, so an empty quoted
            // field shows as [] and differs from an unquoted empty one.
            line += (i ? "|" : "") + (v.quoted ? "[" + v.text + "]" : v.text);
        }
        shown.push_back(line);
    }
    return shown;
}

TEST(CsvReader, ReadsRecordsWithTheLineTheyStartOn) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"a,b\n", {"1:a|b"}},
        {"a,b", {"1:a|b"}},
        {"a,b\r\nc,d\r\n", {"1:a|b", "2:c|d"}},
        {",\n", {"1:|"}},
        {"\"\",x\n", {"1:[]|x"}},
        {"\"a,b\",\"say \"\"hi\"\"\"\n", {"1:[a,b]|[say \"hi\"]"}},
        {"\"two\nlines\",x\nnext\n", {"1:[two\nlines]|x", "3:next"}},
        {"\"crlf\r\ninside\"\n", {"1:[crlf\r\ninside]"}},
        {"a\n\n\r\nb\n", {"1:a", "4:b"}},
        {"\xEF\xBB\xBF\"name\",x\n", {"1:[name]|x"}},
        {"caf\xC3\xA9\n", {"1:caf\xC3\xA9"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Shown(ReadAll(text)), expected) << ::testing::PrintToString(text);
}

TEST(CsvReader, NamesTheLineOfMalformedText) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\nb\n\"open,x\n", "line 3: a quoted field is not closed"},
        {"a\n\"x\"y\n", "line 2: text after the closing quote"},
        {"a\nb\"c\n", "line 2: a quote inside a field"},
        {"\xEF\xBB"
         "x\n",
         "line 1: the file starts with bytes"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ReadAll(text);
            ADD_FAILURE() << "no error for " << ::testing::PrintToString(text);
        } catch (const DataError& e) {
            // rfind(message, 0) == 0 holds only when message is a prefix of what(), so the error
            // text may go on past the part checked.
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

TEST(Csv, WhatTheWriterWritesTheReaderReadsBack) {
    std::vector<Cell> row = {Cell{}, Text(""), Text("a,\"b\"\r\nc"), Text(" spaced "),
                             Cell{Cell::Kind::kNumber, "7"}};
    std::ostringstream out;
    auto writer = MakeCsvWriter(out);
    writer->Begin({"N", "E", "T", "S", "I"});
    writer->Row(row);
    writer->End();
    std::vector<CsvRecord> records = ReadAll(out.str());
    // Record 0 is the header written by Begin, and record 1 is the row.
    ASSERT_EQ(records.size(), 2u);
    const std::vector<CsvValue>& values = records[1].values;
    ASSERT_EQ(values.size(), row.size());
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(values[i].text, row[i].text);
        // Only the empty text and the text with a comma, quotes and CRLF need quotes. The null
        // cell comes back as unquoted empty text, and the leading and trailing spaces and the
        // number stay bare.
        EXPECT_EQ(values[i].quoted, row[i].kind == Cell::Kind::kText && (i == 1 || i == 2));
    }
}

}  // namespace
}  // namespace datatool
