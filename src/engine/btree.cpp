#include "engine/btree.h"

#include <algorithm>
#include <cstring>

#include "engine/bytes.h"
#include "engine/engine_error.h"

namespace engine {

namespace {

constexpr uint8_t kLeafPage = 1;
constexpr uint8_t kInteriorPage = 2;
constexpr uint8_t kFreePage = 3;
constexpr size_t kPageHeaderSize = 8;
constexpr size_t kLeafCellHeader = 2;
constexpr size_t kInteriorCellHeader = 10;
// Deeper than any tree of 2^32 entries can grow; a longer path means a cycle of pages.
constexpr int kMaxDepth = 40;
// A node whose cells take fewer bytes than this is joined with or evened out against a
// sibling when a change passes through it.
constexpr size_t kUnderfullBytes = (PagePool::kPageSize - kPageHeaderSize) / 4;
// Pages a tree keeps parsed (some 18 MiB at most); when full, it forgets its leaves. The
// primary index of 100,000 games takes over 1,024 pages: with room for fewer, random lookups
// parse a page nearly every time.
constexpr size_t kCachedPages = 4096;

// Leaf: the first of n cells whose entry is >= key. Interior: the child below which entries
// >= key start, the last whose bound is <= key (cell 0, whose bound is empty, at least).
template <typename KeyAt>
size_t PositionOf(bool leaf, size_t n, KeyAt key_at, std::string_view key) {
    size_t low = leaf ? 0 : 1;
    size_t high = n;
    while (low < high) {
        size_t mid = low + (high - low) / 2;
        std::string_view at = key_at(mid);
        if (leaf ? at < key : at <= key) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return leaf ? low : low - 1;
}

}  // namespace

uint32_t PagePool::PageCount() const {
    return static_cast<uint32_t>(file_.Size() / kPageSize);
}

void PagePool::Corrupt() const {
    throw EEngineError(kIndexPagesCorrupt, {file_.TableName()});
}

std::vector<uint8_t> PagePool::Read(uint32_t page_no) const {
    if (page_no < first_page_ || page_no >= PageCount()) Corrupt();
    std::vector<uint8_t> page(kPageSize);
    file_.Read(uint64_t{page_no} * kPageSize, page.data(), kPageSize);
    return page;
}

void PagePool::Write(uint32_t page_no, const std::vector<uint8_t>& page) {
    WritePart(page_no, page, 0, kPageSize);
}

void PagePool::WritePart(uint32_t page_no, const std::vector<uint8_t>& page, size_t begin, size_t end) {
    file_.Write(uint64_t{page_no} * kPageSize + begin, page.data() + begin, end - begin);
}

uint32_t PagePool::Allocate() {
    uint32_t page_no = free_head_;
    if (page_no != 0) {
        std::vector<uint8_t> page = Read(page_no);
        uint32_t next = GetU32(page.data() + 4);
        if (page[0] != kFreePage || (next != 0 && next < first_page_) || next >= PageCount()) {
            Corrupt();
        }
        free_head_ = next;
    } else {
        page_no = PageCount();
    }
    // Written at once, so that the page counts as taken before the caller fills it.
    Write(page_no, std::vector<uint8_t>(kPageSize));
    return page_no;
}

void PagePool::Release(uint32_t page_no) {
    std::vector<uint8_t> page(kPageSize);
    page[0] = kFreePage;
    PutU32(page.data() + 4, free_head_);
    Write(page_no, page);
    free_head_ = page_no;
}

// A node in memory. Leaf cells carry entries only; interior cells carry a child page, the
// entries below it and the key bounding it from below (empty in cell 0).
struct Btree::Node {
    struct Cell {
        std::string key;
        uint32_t child = 0;
        uint64_t count = 0;
    };
    bool leaf = true;
    std::vector<Cell> cells;

    size_t CellSize(const Cell& cell) const {
        return (leaf ? kLeafCellHeader : kInteriorCellHeader) + cell.key.size();
    }
    size_t Bytes() const {
        size_t bytes = kPageHeaderSize;
        for (const Cell& cell : cells) bytes += CellSize(cell);
        return bytes;
    }
    uint64_t Total() const {
        if (leaf) return cells.size();
        uint64_t total = 0;
        for (const Cell& cell : cells) total += cell.count;
        return total;
    }
    size_t Position(std::string_view key) const {
        return PositionOf(leaf, cells.size(), [this](size_t i) -> std::string_view { return cells[i].key; }, key);
    }
    // Moves the cells from `at` on into a new right sibling and returns it with the bound
    // that separates the two; an interior sibling's first bound moves up.
    std::pair<std::string, Node> SplitOff(size_t at) {
        Node right{leaf,
                   {std::make_move_iterator(cells.begin() + static_cast<ptrdiff_t>(at)),
                    std::make_move_iterator(cells.end())}};
        cells.resize(at);
        std::string bound = right.cells.front().key;
        if (!leaf) right.cells.front().key.clear();
        return {std::move(bound), std::move(right)};
    }
    // The split that leaves the two halves closest in size; both halves are non-empty.
    size_t BalancedSplit() const {
        size_t total = Bytes() - kPageHeaderSize;
        size_t left = 0;
        size_t best = 1;
        size_t best_larger = total;
        for (size_t at = 1; at < cells.size(); ++at) {
            left += CellSize(cells[at - 1]);
            size_t larger = std::max(left, total - left);
            if (larger < best_larger) best = at, best_larger = larger;
        }
        return best;
    }
};


// A page as read and checked, with where each cell's key lies: what lookups and walks read,
// and what a change that keeps a leaf within its bounds edits in place (bytes and slots
// always agree).
struct Btree::View {
    struct Slot {
        uint16_t at;  // the key's first byte
        uint16_t length;
    };
    std::vector<uint8_t> bytes;  // the page
    std::vector<Slot> slots;
    bool leaf = true;

    size_t Size() const { return slots.size(); }
    std::string_view Key(size_t i) const {
        return {reinterpret_cast<const char*>(bytes.data() + slots[i].at), slots[i].length};
    }
    // Interior cells: the child page and the number of entries below it.
    uint32_t Child(size_t i) const { return GetU32(bytes.data() + slots[i].at - kInteriorCellHeader); }
    size_t BelowAt(size_t i) const { return slots[i].at - kInteriorCellHeader + 4; }
    uint32_t Below(size_t i) const { return GetU32(bytes.data() + BelowAt(i)); }
    void SetBelow(size_t i, uint32_t count) { PutU32(bytes.data() + BelowAt(i), count); }
    // The end of the cells, as Node::Bytes counts.
    size_t End() const { return slots.empty() ? kPageHeaderSize : slots.back().at + slots.back().length; }
    uint64_t Total() const {
        if (leaf) return Size();
        uint64_t total = 0;
        for (size_t i = 0; i < Size(); ++i) total += Below(i);
        return total;
    }
    size_t Position(std::string_view key) const {
        return PositionOf(leaf, Size(), [this](size_t i) { return Key(i); }, key);
    }
    // Leaf edits; the caller has checked that the cells fit the page. Each returns where
    // the changed cells start: the bytes from there to the old or new end, whichever is
    // further, and the cell count changed.
    size_t InsertCell(size_t i, std::string_view entry) {
        size_t at = i < Size() ? slots[i].at - kLeafCellHeader : End();
        size_t cell = kLeafCellHeader + entry.size();
        std::memmove(bytes.data() + at + cell, bytes.data() + at, End() - at);
        PutU16(bytes.data() + at, static_cast<uint16_t>(entry.size()));
        std::memcpy(bytes.data() + at + kLeafCellHeader, entry.data(), entry.size());
        for (size_t j = i; j < Size(); ++j) slots[j].at = static_cast<uint16_t>(slots[j].at + cell);
        slots.insert(slots.begin() + static_cast<ptrdiff_t>(i),
                     {static_cast<uint16_t>(at + kLeafCellHeader), static_cast<uint16_t>(entry.size())});
        PutU16(bytes.data() + 2, static_cast<uint16_t>(Size()));
        return at;
    }
    size_t EraseCell(size_t i) {
        size_t at = slots[i].at - kLeafCellHeader;
        size_t cell = kLeafCellHeader + slots[i].length;
        size_t end = End();
        std::memmove(bytes.data() + at, bytes.data() + at + cell, end - at - cell);
        std::fill(bytes.data() + end - cell, bytes.data() + end, uint8_t{0});
        slots.erase(slots.begin() + static_cast<ptrdiff_t>(i));
        for (size_t j = i; j < Size(); ++j) slots[j].at = static_cast<uint16_t>(slots[j].at - cell);
        PutU16(bytes.data() + 2, static_cast<uint16_t>(Size()));
        return at;
    }
};

enum class Btree::Seek : uint8_t { kAtOrAfter, kAfter, kBefore };

void Btree::CheckEntry(std::string_view entry) const {
    if (entry.empty() || entry.size() > kMaxEntrySize) {
        throw EEngineError(kInvalidKeySize, {name_, pool_.File().TableName()});
    }
}

Btree::View Btree::Parse(uint32_t page_no) const {
    View view;
    view.bytes = pool_.Read(page_no);
    const uint8_t* page = view.bytes.data();
    view.leaf = page[0] == kLeafPage;
    size_t n = GetU16(page + 2);
    size_t header = view.leaf ? kLeafCellHeader : kInteriorCellHeader;
    if (!view.leaf && (page[0] != kInteriorPage || n == 0)) pool_.Corrupt();
    if (view.leaf && n == 0 && page_no != root_) pool_.Corrupt();
    if (n > (PagePool::kPageSize - kPageHeaderSize) / header) pool_.Corrupt();
    size_t pos = kPageHeaderSize;
    view.slots.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (PagePool::kPageSize - pos < header) pool_.Corrupt();
        size_t length = GetU16(page + pos + header - 2);
        pos += header;
        // Entries and bounds are non-empty, except the bound of an interior node's cell 0.
        bool empty_ok = !view.leaf && i == 0;
        if (length > kMaxEntrySize || PagePool::kPageSize - pos < length ||
            (length == 0) != empty_ok) {
            pool_.Corrupt();
        }
        view.slots.push_back({static_cast<uint16_t>(pos), static_cast<uint16_t>(length)});
        pos += length;
        if (i > 0 && view.Key(i - 1) >= view.Key(i)) pool_.Corrupt();
    }
    return view;
}

std::shared_ptr<Btree::View> Btree::Fetch(uint32_t page_no) const {
    auto it = cache_.find(page_no);
    if (it != cache_.end()) return it->second;
    if (cache_.size() >= kCachedPages) {
        // Interior pages, few and on every path, stay.
        std::erase_if(cache_, [](const auto& cached) { return cached.second->leaf; });
        if (cache_.size() >= kCachedPages) cache_.clear();
    }
    auto view = std::make_shared<View>(Parse(page_no));
    cache_.emplace(page_no, view);
    return view;
}

Btree::Node Btree::Decode(uint32_t page_no) const {
    std::shared_ptr<const View> view = Load(page_no);
    Node node;
    node.leaf = view->leaf;
    node.cells.resize(view->Size());
    for (size_t i = 0; i < view->Size(); ++i) {
        Node::Cell& cell = node.cells[i];
        cell.key = view->Key(i);
        if (!node.leaf) {
            cell.child = view->Child(i);
            cell.count = view->Below(i);
        }
    }
    return node;
}

void Btree::Free(uint32_t page_no) {
    cache_.erase(page_no);
    pool_.Release(page_no);
}

void Btree::Store(uint32_t page_no, const Node& node) {
    cache_.erase(page_no);
    std::vector<uint8_t> page(PagePool::kPageSize);
    page[0] = node.leaf ? kLeafPage : kInteriorPage;
    PutU16(page.data() + 2, static_cast<uint16_t>(node.cells.size()));
    uint8_t* p = page.data() + kPageHeaderSize;
    for (const Node::Cell& cell : node.cells) {
        if (!node.leaf) {
            PutU32(p, cell.child);
            PutU32(p + 4, static_cast<uint32_t>(cell.count));
            p += 8;
        }
        PutU16(p, static_cast<uint16_t>(cell.key.size()));
        std::copy(cell.key.begin(), cell.key.end(), p + 2);
        p += 2 + cell.key.size();
    }
    pool_.Write(page_no, page);
}

uint32_t Btree::CreateEmpty(PagePool& pool) {
    uint32_t root = pool.Allocate();
    Btree(pool, root).Store(root, Node{});
    return root;
}

void Btree::BulkLoad(const std::vector<std::string>& entries) {
    // Each level is packed into nodes filled to kBulkFill; the nodes of one level become the
    // cells of the next, bounded by their first key, until one node remains: the root. A
    // last node left underfull joins the one before it, so no node but the root is underfull.
    constexpr size_t kBulkFill = kPageHeaderSize + (PagePool::kPageSize - kPageHeaderSize) * 3 / 4;
    std::vector<Node::Cell> level;
    level.reserve(entries.size());
    for (const std::string& entry : entries) {
        CheckEntry(entry);
        level.push_back({entry, 0, 0});
    }
    for (bool leaf = true; !level.empty(); leaf = false) {
        std::vector<Node> nodes;
        std::vector<std::string> bounds;
        for (Node::Cell& cell : level) {
            if (nodes.empty() || nodes.back().Bytes() + nodes.back().CellSize(cell) > kBulkFill) {
                nodes.push_back(Node{leaf, {}});
                bounds.push_back(cell.key);
                if (!leaf) cell.key.clear();
            }
            nodes.back().cells.push_back(std::move(cell));
        }
        if (nodes.size() > 1 && nodes.back().Bytes() - kPageHeaderSize < kUnderfullBytes) {
            Node last = std::move(nodes.back());
            nodes.pop_back();
            if (!leaf) last.cells.front().key = bounds.back();
            bounds.pop_back();
            Node& joined = nodes.back();
            joined.cells.insert(joined.cells.end(), std::make_move_iterator(last.cells.begin()),
                                std::make_move_iterator(last.cells.end()));
            if (joined.Bytes() > PagePool::kPageSize) {
                auto [bound, right] = joined.SplitOff(joined.BalancedSplit());
                bounds.push_back(std::move(bound));
                nodes.push_back(std::move(right));
            }
        }
        if (nodes.size() == 1) return Store(root_, nodes.front());
        level.clear();
        for (size_t i = 0; i < nodes.size(); ++i) {
            uint32_t page_no = pool_.Allocate();
            Store(page_no, nodes[i]);
            level.push_back({std::move(bounds[i]), page_no, nodes[i].Total()});
        }
    }
}

// Insert and Erase in the common case: the leaf stays within its bounds and the path holds
// no node a change would settle (an interior node with one child, an underfull node below
// the root), so the leaf changes in place and the nodes above it only update their counts.
// nullopt when the change needs the general path.
std::optional<bool> Btree::ChangeInPlace(std::string_view entry, bool insert) {
    struct Step {
        uint32_t page_no;
        std::shared_ptr<View> node;
        size_t cell;
    };
    std::vector<Step> path;
    uint32_t page_no = root_;
    std::shared_ptr<View> node = Fetch(page_no);
    while (!node->leaf) {
        if (path.size() > kMaxDepth) pool_.Corrupt();
        bool underfull = node->End() - kPageHeaderSize < kUnderfullBytes;
        if (node->Size() < 2 || (underfull && !path.empty())) return std::nullopt;
        size_t i = node->Position(entry);
        path.push_back({page_no, node, i});
        page_no = node->Child(i);
        node = Fetch(page_no);
    }
    size_t i = node->Position(entry);
    bool present = i < node->Size() && node->Key(i) == entry;
    if (present == insert) return false;
    size_t cell = kLeafCellHeader + entry.size();
    size_t end = insert ? node->End() + cell : node->End() - cell;
    if (end > PagePool::kPageSize || (!path.empty() && end - kPageHeaderSize < kUnderfullBytes)) {
        return std::nullopt;
    }
    size_t old_end = node->End();
    size_t changed = insert ? node->InsertCell(i, entry) : node->EraseCell(i);
    pool_.WritePart(page_no, node->bytes, 2, 4);
    pool_.WritePart(page_no, node->bytes, changed, std::max(old_end, node->End()));
    for (Step& step : path) {
        step.node->SetBelow(step.cell, step.node->Below(step.cell) + (insert ? 1 : -1));
        size_t at = step.node->BelowAt(step.cell);
        pool_.WritePart(step.page_no, step.node->bytes, at, at + 4);
    }
    return true;
}

bool Btree::Insert(std::string_view entry) {
    CheckEntry(entry);
    if (std::optional<bool> done = ChangeInPlace(entry, true)) return *done;
    Node root = Decode(root_);
    if (!InsertInto(root, entry, 0)) return false;
    SettleRoot(root);
    return true;
}

bool Btree::InsertInto(Node& node, std::string_view entry, int depth) {
    if (depth > kMaxDepth) pool_.Corrupt();
    size_t i = node.Position(entry);
    if (node.leaf) {
        if (i < node.cells.size() && node.cells[i].key == entry) return false;
        node.cells.insert(node.cells.begin() + static_cast<ptrdiff_t>(i), {std::string(entry)});
        return true;
    }
    Node child = Decode(node.cells[i].child);
    if (!InsertInto(child, entry, depth + 1)) return false;
    SettleChild(node, i, child);
    return true;
}

bool Btree::Erase(std::string_view entry) {
    if (std::optional<bool> done = ChangeInPlace(entry, false)) return *done;
    Node root = Decode(root_);
    if (!EraseFrom(root, entry, 0)) return false;
    SettleRoot(root);
    return true;
}

bool Btree::EraseFrom(Node& node, std::string_view entry, int depth) {
    if (depth > kMaxDepth) pool_.Corrupt();
    size_t i = node.Position(entry);
    if (node.leaf) {
        if (i == node.cells.size() || node.cells[i].key != entry) return false;
        node.cells.erase(node.cells.begin() + static_cast<ptrdiff_t>(i));
        return true;
    }
    Node child = Decode(node.cells[i].child);
    if (!EraseFrom(child, entry, depth + 1)) return false;
    SettleChild(node, i, child);
    return true;
}

// Writes a child changed in memory and brings the parent's cells up to date: a child that
// outgrew its page is split, an underfull one is joined with or evened out against a
// sibling. The parent itself is left for its own parent (or SettleRoot) to write.
void Btree::SettleChild(Node& parent, size_t i, Node& child) {
    if (child.Bytes() > PagePool::kPageSize) return SplitChild(parent, i, child);
    if (child.Bytes() - kPageHeaderSize < kUnderfullBytes && parent.cells.size() > 1) {
        return JoinChildren(parent, i, child);
    }
    Store(parent.cells[i].child, child);
    parent.cells[i].count = child.Total();
}

void Btree::SplitChild(Node& parent, size_t i, Node& child) {
    auto [bound, right] = child.SplitOff(child.BalancedSplit());
    uint32_t right_page = pool_.Allocate();
    Store(parent.cells[i].child, child);
    Store(right_page, right);
    parent.cells[i].count = child.Total();
    parent.cells.insert(parent.cells.begin() + static_cast<ptrdiff_t>(i) + 1,
                        {std::move(bound), right_page, right.Total()});
}

void Btree::JoinChildren(Node& parent, size_t i, Node& child) {
    size_t left_at = i > 0 ? i - 1 : i;
    Node sibling = Decode(parent.cells[i > 0 ? i - 1 : i + 1].child);
    if (sibling.leaf != child.leaf) pool_.Corrupt();
    Node& left = i > 0 ? sibling : child;
    Node& right = i > 0 ? child : sibling;
    Node::Cell& right_cell = parent.cells[left_at + 1];
    if (!right.leaf) right.cells.front().key = right_cell.key;
    left.cells.insert(left.cells.end(), std::make_move_iterator(right.cells.begin()),
                      std::make_move_iterator(right.cells.end()));
    uint32_t left_page = parent.cells[left_at].child;
    if (left.Bytes() <= PagePool::kPageSize) {
        Store(left_page, left);
        Free(right_cell.child);
        parent.cells[left_at].count = left.Total();
        parent.cells.erase(parent.cells.begin() + static_cast<ptrdiff_t>(left_at) + 1);
        return;
    }
    auto [bound, evened] = left.SplitOff(left.BalancedSplit());
    Store(left_page, left);
    Store(right_cell.child, evened);
    parent.cells[left_at].count = left.Total();
    right_cell.key = std::move(bound);
    right_cell.count = evened.Total();
}

// Writes the root after a change: a root that outgrew its page moves its cells into two new
// children; an interior root left with one child takes over that child's cells.
void Btree::SettleRoot(Node& root) {
    if (root.Bytes() > PagePool::kPageSize) {
        Node child = std::move(root);
        root = Node{false, {{std::string(), pool_.Allocate(), 0}}};
        SplitChild(root, 0, child);
    } else if (!root.leaf && root.cells.size() == 1) {
        uint32_t only = root.cells.front().child;
        root = Decode(only);
        Free(only);
    }
    Store(root_, root);
}

std::optional<std::string> Btree::Find(uint32_t page_no, std::string_view key, Seek seek,
                                       int depth) const {
    if (depth > kMaxDepth) pool_.Corrupt();
    std::shared_ptr<const View> shared = Load(page_no);
    const View& node = *shared;
    size_t i = node.Position(key);
    size_t n = node.Size();
    if (node.leaf) {
        last_leaf_ = page_no;
        if (seek == Seek::kBefore) {
            if (i == 0) return std::nullopt;
            last_place_ = i - 1;
            return std::string(node.Key(i - 1));
        }
        if (seek == Seek::kAfter && i < n && node.Key(i) == key) ++i;
        last_place_ = i;
        return i < n ? std::optional<std::string>(node.Key(i)) : std::nullopt;
    }
    // When the child that may hold the answer holds none, the answer is the nearest entry
    // of its neighbour in the direction sought (no leaf below the root is empty). A damaged
    // tree could offer one on the wrong side of the key: walks would then go in circles.
    std::optional<std::string> found;
    if (seek == Seek::kBefore) {
        if (i > 0 && node.Key(i) == key) --i;
        found = Find(node.Child(i), key, seek, depth + 1);
        if (found || i == 0) return found;
        found = Edge(node.Child(i - 1), true, depth + 1);
        if (found && *found >= key) pool_.Corrupt();
    } else {
        found = Find(node.Child(i), key, seek, depth + 1);
        if (found || i + 1 == n) return found;
        found = Edge(node.Child(i + 1), false, depth + 1);
        if (found && (*found < key || (seek == Seek::kAfter && *found == key))) pool_.Corrupt();
    }
    return found;
}

std::optional<std::string> Btree::Edge(uint32_t page_no, bool last, int depth) const {
    std::shared_ptr<const View> node = Load(page_no);
    for (; !node->leaf; ++depth) {
        if (depth > kMaxDepth) pool_.Corrupt();
        node = Load(node->Child(last ? node->Size() - 1 : 0));
    }
    if (node->Size() == 0) return std::nullopt;
    return std::string(node->Key(last ? node->Size() - 1 : 0));
}

std::optional<std::string> Btree::First() const {
    return Edge(root_, false, 0);
}
std::optional<std::string> Btree::Last() const {
    return Edge(root_, true, 0);
}

// Answers from the last leaf searched when the answer must lie there: its entries are all
// the tree holds from its first to its last, so a key strictly inside that span (or on an
// end the search cannot pass) has its answer among them. Else searches from the root. A
// walk forward asks for the entry after the one it was given last: that is the next place.
std::optional<std::string> Btree::Search(std::string_view key, Seek seek) const {
    auto cached = cache_.find(last_leaf_);
    if (cached != cache_.end() && cached->second->leaf && cached->second->Size() > 0) {
        const View& leaf = *cached->second;
        std::string_view first = leaf.Key(0);
        std::string_view last = leaf.Key(leaf.Size() - 1);
        bool inside = seek == Seek::kBefore ? first < key && key <= last
                    : seek == Seek::kAfter  ? first <= key && key < last
                                            : first <= key && key <= last;
        if (inside) {
            size_t i = 0;
            if (seek == Seek::kAfter && last_place_ < leaf.Size() - 1 &&
                leaf.Key(last_place_) == key) {
                i = last_place_ + 1;
            } else {
                i = leaf.Position(key);
                if (seek == Seek::kBefore) --i;
                if (seek == Seek::kAfter && leaf.Key(i) == key) ++i;
            }
            last_place_ = i;
            return std::string(leaf.Key(i));
        }
    }
    return Find(root_, key, seek, 0);
}

std::optional<std::string> Btree::LowerBound(std::string_view key) const {
    return Search(key, Seek::kAtOrAfter);
}

std::optional<std::string> Btree::UpperBound(std::string_view key) const {
    return Search(key, Seek::kAfter);
}

std::optional<std::string> Btree::Before(std::string_view key) const {
    return Search(key, Seek::kBefore);
}

uint64_t Btree::Count() const {
    return Load(root_)->Total();
}

uint64_t Btree::Rank(std::string_view key) const {
    uint64_t rank = 0;
    std::shared_ptr<const View> node = Load(root_);
    for (int depth = 0; !node->leaf; ++depth) {
        if (depth > kMaxDepth) pool_.Corrupt();
        size_t i = node->Position(key);
        for (size_t j = 0; j < i; ++j) rank += node->Below(j);
        node = Load(node->Child(i));
    }
    return rank + node->Position(key);
}

std::optional<std::string> Btree::At(uint64_t rank) const {
    std::shared_ptr<const View> node = Load(root_);
    if (rank >= node->Total()) return std::nullopt;
    for (int depth = 0; !node->leaf; ++depth) {
        if (depth > kMaxDepth) pool_.Corrupt();
        size_t j = 0;
        while (j < node->Size() && rank >= node->Below(j)) rank -= node->Below(j++);
        if (j == node->Size()) pool_.Corrupt();  // the counts above promised more
        node = Load(node->Child(j));
    }
    if (rank >= node->Size()) pool_.Corrupt();
    return std::string(node->Key(rank));
}

}  // namespace engine
