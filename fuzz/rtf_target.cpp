// A journal memo of any bytes: read into a document, written back as RTF and read again,
// which must give the same document.

#include <string_view>

#include "formats/rtf_reader.h"
#include "formats/rtf_writer.h"
#include "fuzz_targets.h"

void fuzz::FuzzRtf(const uint8_t* data, size_t size) {
    const std::string_view memo(reinterpret_cast<const char*>(data), size);
    const formats::Document document = formats::ReadMemo(memo);
    const std::string written = formats::WriteRtf(document);
    if (!(formats::ReadMemo(written) == document)) {
        throw Fault("the written RTF reads as another document");
    }
}
