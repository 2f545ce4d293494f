#include "engine/storage.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "engine/engine_error.h"

namespace engine {

StoredFile::StoredFile(Storage& storage, std::string path, std::string table_name,
                       std::unique_ptr<File> file)
    : storage_(storage), path_(std::move(path)), table_name_(std::move(table_name)),
      file_(std::move(file)) {
    try {
        size_ = committed_size_ = file_->Size();
    } catch (const std::system_error&) {
        Fail(kReadError);
    }
}

void StoredFile::Fail(int code) const { throw EEngineError(code, {table_name_}); }

StoredFile::Page& StoredFile::LoadPage(uint64_t page_no) const {
    auto it = pages_.find(page_no);
    if (it != pages_.end()) return it->second;
    Page page;
    page.bytes.assign(kPageSize, 0);
    uint64_t offset = page_no * kPageSize;
    if (offset < committed_size_) {
        size_t want = static_cast<size_t>(std::min<uint64_t>(kPageSize, committed_size_ - offset));
        try {
            if (file_->ReadAt(offset, page.bytes.data(), want) != want) Fail(kReadError);
        } catch (const std::system_error&) {
            Fail(kReadError);
        }
    }
    return pages_.emplace(page_no, std::move(page)).first->second;
}

void StoredFile::Read(uint64_t offset, void* out, size_t n) const {
    if (offset > size_ || n > size_ - offset) Fail(kReadError);
    auto* dst = static_cast<uint8_t*>(out);
    while (n > 0) {
        uint64_t page_no = offset / kPageSize;
        size_t within = static_cast<size_t>(offset % kPageSize);
        size_t take = std::min(n, kPageSize - within);
        std::memcpy(dst, LoadPage(page_no).bytes.data() + within, take);
        dst += take;
        offset += take;
        n -= take;
    }
}

void StoredFile::Write(uint64_t offset, const void* data, size_t n) {
    const auto* src = static_cast<const uint8_t*>(data);
    uint64_t end = offset + n;
    while (n > 0) {
        uint64_t page_no = offset / kPageSize;
        size_t within = static_cast<size_t>(offset % kPageSize);
        size_t take = std::min(n, kPageSize - within);
        Page& page = LoadPage(page_no);
        std::memcpy(page.bytes.data() + within, src, take);
        page.dirty = true;
        src += take;
        offset += take;
        n -= take;
    }
    size_ = std::max(size_, end);
}

void StoredFile::Truncate(uint64_t size) {
    if (size >= size_) {
        size_ = size;
        return;
    }
    // Bytes past the new end must read as zeros if the file grows again.
    uint64_t first_gone = (size + kPageSize - 1) / kPageSize;
    pages_.erase(pages_.lower_bound(first_gone), pages_.end());
    if (size % kPageSize != 0) {
        Page& page = LoadPage(size / kPageSize);
        std::fill(page.bytes.begin() + static_cast<std::ptrdiff_t>(size % kPageSize),
                  page.bytes.end(), 0);
        page.dirty = true;
    }
    size_ = size;
    truncated_ = true;
}

Storage::Storage(FileSystem& fs) : fs_(fs) {}
Storage::~Storage() = default;

StoredFile& Storage::OpenFile(const std::string& path, const std::string& table_name,
                              bool create) {
    auto it = files_.find(path);
    if (it != files_.end()) return *it->second;
    std::unique_ptr<File> file;
    try {
        file = fs_.Open(path, create);
    } catch (const std::system_error& e) {
        int code = e.code() == std::errc::no_such_file_or_directory ? kTableDoesNotExist
                 : e.code() == std::errc::permission_denied     ? kAccessDenied
                                                                : kReadError;
        throw EEngineError(code, {table_name});
    }
    auto stored = std::unique_ptr<StoredFile>(
        new StoredFile(*this, path, table_name, std::move(file)));
    return *files_.emplace(path, std::move(stored)).first->second;
}

void Storage::CloseFile(const std::string& path) { files_.erase(path); }

bool Storage::HasPendingWrites() const {
    return std::any_of(files_.begin(), files_.end(),
                       [](const auto& entry) { return entry.second->HasPendingWrites(); });
}

void Storage::Commit() {
    for (auto& [path, file] : files_) file->Flush();
}

void Storage::Rollback() {
    for (auto& [path, file] : files_) file->Forget();
}

bool StoredFile::HasPendingWrites() const {
    return truncated_ || size_ != committed_size_ ||
           std::any_of(pages_.begin(), pages_.end(),
                       [](const auto& entry) { return entry.second.dirty; });
}

void StoredFile::Flush() {
    if (!HasPendingWrites()) return;
    try {
        for (auto& [page_no, page] : pages_) {
            if (!page.dirty) continue;
            uint64_t offset = page_no * kPageSize;
            if (offset >= size_) continue;
            size_t length = static_cast<size_t>(std::min<uint64_t>(kPageSize, size_ - offset));
            file_->WriteAt(offset, page.bytes.data(), length);
        }
        if (file_->Size() > size_) file_->Truncate(size_);
        file_->Sync();
    } catch (const std::system_error&) {
        Fail(kWriteError);
    }
    for (auto& [page_no, page] : pages_) page.dirty = false;
    committed_size_ = size_;
    truncated_ = false;
}

void StoredFile::Forget() {
    std::erase_if(pages_, [](const auto& entry) { return entry.second.dirty; });
    if (truncated_) pages_.clear();
    size_ = committed_size_;
    truncated_ = false;
}

}  // namespace engine
