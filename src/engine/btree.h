#pragma once
// Counted B+trees of byte strings kept in the 4096-byte pages of one file.
//
// A tree holds a set of distinct entries ordered as plain byte strings (unsigned bytes,
// a proper prefix before the longer string). Every interior node keeps, beside each child,
// the number of entries below it, so counting, ranking and fetching the n-th entry cost one
// descent. A change writes only the pages on one root-to-leaf path and their siblings:
// O(log n) page writes. A tree's root page never moves.
//
// Page layout (multi-byte numbers little-endian):
//   0  u8   kind: 1 leaf, 2 interior, 3 free
//   1  u8   0
//   2  u16  number of cells
//   4  u32  free page: the next page of the free list (0 at its end); otherwise 0
//   8  cells, packed one after another:
//        leaf cell:     u16 length, the entry's bytes
//        interior cell: u32 child page, u32 entries below the child, u16 length, key bytes
// In an interior node cell 0 has an empty key; the key of cell i > 0 is at most the
// smallest entry below child i and greater than every entry below child i - 1. No leaf but
// the root is ever empty.
// Everything read from a page is checked; a page that breaks these rules raises
// EEngineError 8965 (index page buffers corrupt).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/storage.h"

namespace engine {

// The pages of a file that holds trees. The pages before `first_page` belong to the file's
// owner; every other page belongs to one tree or lies on the free list, so freed pages are
// reused.
class PagePool {
  public:
    static constexpr size_t kPageSize = 4096;

    PagePool(StoredFile& file, uint32_t first_page, uint32_t free_head)
        : file_(file), first_page_(first_page), free_head_(free_head) {}

    // First page of the free list; the owner stores it when it changes.
    uint32_t FreeHead() const { return free_head_; }
    uint32_t PageCount() const;
    StoredFile& File() const { return file_; }

    // Reads a tree or free page: 8965 when page_no lies outside the pool.
    std::vector<uint8_t> Read(uint32_t page_no) const;
    void Write(uint32_t page_no, const std::vector<uint8_t>& page);
    // Writes the bytes [begin, end) of a page.
    void WritePart(uint32_t page_no, const std::vector<uint8_t>& page, size_t begin, size_t end);
    // A page for the caller to write next: the head of the free list, else a new page at
    // the end of the file.
    uint32_t Allocate();
    void Release(uint32_t page_no);

    [[noreturn]] void Corrupt() const;

  private:
    StoredFile& file_;
    uint32_t first_page_;
    uint32_t free_head_;
};

class Btree {
  public:
    // The longest entry a tree takes; at least three fit in a page, so splits always work.
    static constexpr size_t kMaxEntrySize = 1024;

    // A tree rooted at `root`, a page written by CreateEmpty. `name` names the index in
    // error messages. The tree keeps nodes it has read: when its pages change other than
    // through it (a rollback of the storage, say), use a new Btree.
    Btree(PagePool& pool, uint32_t root, std::string name = {})
        : pool_(pool), root_(root), name_(std::move(name)) {}

    // Allocates and writes an empty tree; returns its root page.
    static uint32_t CreateEmpty(PagePool& pool);
    // Fills the empty tree with `entries`, which must be strictly ascending, leaving room in
    // each node for later inserts. Throws 10026 like Insert.
    void BulkLoad(const std::vector<std::string>& entries);

    // Adds a new entry; false (and nothing changes) when it is present already.
    // Throws EEngineError 10026 when the entry is empty or longer than kMaxEntrySize.
    bool Insert(std::string_view entry);
    // Removes an entry; false when it is not present.
    bool Erase(std::string_view entry);

    std::optional<std::string> First() const;
    std::optional<std::string> Last() const;
    std::optional<std::string> LowerBound(std::string_view key) const;  // first entry >= key
    std::optional<std::string> UpperBound(std::string_view key) const;  // first entry > key
    std::optional<std::string> Before(std::string_view key) const;      // last entry < key
    uint64_t Count() const;
    uint64_t Rank(std::string_view key) const;           // number of entries < key
    std::optional<std::string> At(uint64_t rank) const;  // the entry with `rank` before it

  private:
    struct Node;
    struct View;
    enum class Seek : uint8_t;

    void CheckEntry(std::string_view entry) const;
    View Parse(uint32_t page_no) const;
    std::shared_ptr<View> Fetch(uint32_t page_no) const;
    std::shared_ptr<const View> Load(uint32_t page_no) const { return Fetch(page_no); }
    Node Decode(uint32_t page_no) const;
    void Store(uint32_t page_no, const Node& node);
    void Free(uint32_t page_no);
    std::optional<bool> ChangeInPlace(std::string_view entry, bool insert);
    std::optional<std::string> Search(std::string_view key, Seek seek) const;
    std::optional<std::string> Find(uint32_t page_no, std::string_view key, Seek seek,
                                    int depth) const;
    std::optional<std::string> Edge(uint32_t page_no, bool last, int depth) const;
    bool InsertInto(Node& node, std::string_view entry, int depth);
    bool EraseFrom(Node& node, std::string_view entry, int depth);
    void SettleChild(Node& parent, size_t i, Node& child);
    void SplitChild(Node& parent, size_t i, Node& child);
    void JoinChildren(Node& parent, size_t i, Node& child);
    void SettleRoot(Node& root);

    PagePool& pool_;
    uint32_t root_;
    std::string name_;
    // Pages as last read or changed in place, checked; a page the tree rewrites or frees
    // leaves it.
    mutable std::unordered_map<uint32_t, std::shared_ptr<View>> cache_;
    // The leaf the last search ended in, and the place in it of the entry it gave (a hint,
    // checked before use): a walk's next search often ends there again, one place on.
    mutable uint32_t last_leaf_ = 0;
    mutable size_t last_place_ = 0;
};

}  // namespace engine
