// Drives a Chain with long runs of random operations and compares every answer with a plain
// vector of node values that models the same list and the same cursor.

#include "AllocationCounter.h"
#include "Chain.h"
#include "Node.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <vector>

namespace {

// A node's colour and rectangle: everything but its links.
struct Fields {
    int red = 0, green = 0, blue = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    bool operator==(const Fields& o) const {
        return red == o.red && green == o.green && blue == o.blue && x1 == o.x1 && y1 == o.y1 &&
               x2 == o.x2 && y2 == o.y2;
    }
    bool sameColor(const Fields& o) const {
        return red == o.red && green == o.green && blue == o.blue;
    }
};

std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << "(" << f.red << "," << f.green << "," << f.blue << " @ " << f.x1 << "," << f.y1
               << "," << f.x2 << "," << f.y2 << ")";
}

Fields fieldsOf(const Node& node) {
    return {node.red(), node.green(), node.blue(), node.x1(), node.y1(), node.x2(), node.y2()};
}

void assign(Node& node, const Fields& f) {
    node.setColor(f.red, f.green, f.blue);
    node.setX1(f.x1);
    node.setY1(f.y1);
    node.setX2(f.x2);
    node.setY2(f.y2);
}

// All nine fields equal, links included.
bool identical(const Node& a, const Node& b) {
    return fieldsOf(a) == fieldsOf(b) && a.next() == b.next() && a.prev() == b.prev();
}

// Colours of which several differ from another in one channel only.
const int palette[][3] = {{255, 0, 0}, {255, 0, 1},   {254, 0, 0},    {255, 1, 0},
                          {0, 0, 0},   {0, 255, 255}, {255, 255, 255}};
const int paletteSize = sizeof(palette) / sizeof(palette[0]);

struct RandomRun {
    unsigned seed;
    int maxSize; // the chain grows no longer than this
    int steps;
};

std::ostream& operator<<(std::ostream& out, const RandomRun& run) {
    return out << "seed " << run.seed << ", up to " << run.maxSize << " nodes";
}

// The chain under test beside its model. Every operation is made on both and then compared.
class Differential {
  public:
    Differential(unsigned seed, int maxSize) : rng(seed), maxSize(maxSize) { chain.emplace(); }

    // One random operation, then a read-only walk of the whole chain in both directions.
    void step();
    long callsMade() const { return calls; }

  private:
    struct Entry {
        Fields fields;
        long serial; // identity of the model's node, for remembering the chain node's address
    };

    int pick(int bound) { return static_cast<int>(rng() % static_cast<unsigned>(bound)); }
    int size() const { return static_cast<int>(model.size()); }
    Node freshNode();
    Fields colorFrom(int paletteIndex) const;
    Fields absentColor() const;

    void first();
    void next();
    void push(const Node& node);
    void removeByColor(Node target);
    void walkWithPushes();
    void takeFrontOff();
    void removeEveryNodeOf(const Fields& color);
    void emptyChain();
    void destroyAndRenew();

    void checkCopy(int index, const Node& copy);
    void checkLink(const Node* link, int index);
    void checkStructure();

    std::mt19937 rng;
    int maxSize;
    std::optional<Chain> chain;
    std::vector<Entry> model;              // front first
    int cursor = -1;                       // index of the cursor's node, -1 for null
    std::map<long, const Node*> addressOf; // chain nodes whose address a link has shown
    Node scratch;                          // the caller's node, reused as the game does
    long nextSerial = 0;
    long calls = 0;
};

Node Differential::freshNode() {
    Node node;
    Fields f = colorFrom(pick(paletteSize));
    f.x1 = static_cast<int>(nextSerial); // unique, so a node out of place is seen
    f.y1 = pick(400);
    f.x2 = f.x1 + 10;
    f.y2 = pick(3) == 0 ? f.y1 : f.y1 + 10;
    assign(node, f);
    if (pick(2) == 0) {
        // Links copied from a chain node by first/next; they may already point at freed nodes.
        node.setNext(scratch.next());
        node.setPrev(scratch.prev());
    }
    return node;
}

Fields Differential::colorFrom(int paletteIndex) const {
    Fields f;
    f.red = palette[paletteIndex][0];
    f.green = palette[paletteIndex][1];
    f.blue = palette[paletteIndex][2];
    return f;
}

Fields Differential::absentColor() const {
    for (int i = 0; i < paletteSize; ++i) {
        Fields color = colorFrom(i);
        bool present = false;
        for (const Entry& entry : model)
            present = present || entry.fields.sameColor(color);
        if (!present)
            return color;
    }
    Fields never;
    never.red = never.green = never.blue = 7;
    return never;
}

void Differential::first() {
    Node before = scratch;
    bool found = chain->first(scratch);
    ++calls;
    ASSERT_EQ(found, !model.empty()) << "first";
    if (!found) {
        EXPECT_TRUE(identical(scratch, before)) << "first on an empty chain wrote the node";
        return;
    }
    cursor = 0;
    checkCopy(cursor, scratch);
}

void Differential::next() {
    Node before = scratch;
    bool moved = chain->next(scratch);
    ++calls;
    bool canMove = cursor >= 0 && cursor < size() - 1;
    ASSERT_EQ(moved, canMove) << "next with the cursor at " << cursor << " of " << size();
    if (!moved) {
        EXPECT_TRUE(identical(scratch, before)) << "a failed next wrote the node";
        return;
    }
    ++cursor;
    checkCopy(cursor, scratch);
}

void Differential::push(const Node& node) {
    long long before = allocations::live();
    chain->push(node);
    ++calls;
    EXPECT_EQ(allocations::live() - before, 1) << "push must allocate exactly one node";
    model.insert(model.begin(), Entry{fieldsOf(node), nextSerial++});
    cursor = model.size() == 1 ? 0 : cursor + 1; // same node, one further from the front
}

void Differential::removeByColor(Node target) {
    int match = -1;
    for (int i = 0; i < size() && match < 0; ++i)
        if (model[i].fields.sameColor(fieldsOf(target)))
            match = i;
    Node before = target;
    long long liveBefore = allocations::live();
    bool removed = chain->removeByColor(target);
    ++calls;
    ASSERT_EQ(removed, match >= 0) << "removeByColor of " << fieldsOf(before);
    if (!removed) {
        EXPECT_TRUE(identical(target, before)) << "a failed removeByColor wrote the target";
        EXPECT_EQ(allocations::live(), liveBefore);
        if (!model.empty())
            cursor = size() - 1; // left on the tail
        return;
    }
    EXPECT_EQ(allocations::live() - liveBefore, -1) << "the removed node must be freed";
    checkCopy(match, target); // the target receives the removed node, links included
    addressOf.erase(model[match].serial);
    model.erase(model.begin() + match);
    cursor = model.empty() ? -1 : 0;
}

// A walk from the front to the tail that pushes new nodes while it is under way.
void Differential::walkWithPushes() {
    first();
    for (int guard = 0; guard < 4 * maxSize + 8 && cursor >= 0 && cursor < size() - 1; ++guard) {
        if (pick(6) == 0 && size() < maxSize)
            push(freshNode());
        next();
        if (::testing::Test::HasFatalFailure())
            return;
    }
    next(); // at the tail: false, and the cursor stays
}

// The game's way to take the front off: first, then removeByColor with that copy, even when a
// later node has the same colour.
void Differential::takeFrontOff() {
    first();
    if (!model.empty())
        removeByColor(scratch);
}

void Differential::removeEveryNodeOf(const Fields& color) {
    Node target = freshNode();
    target.setColor(color.red, color.green, color.blue);
    for (int guard = 0; guard <= maxSize; ++guard) {
        bool present = false;
        for (const Entry& entry : model)
            present = present || entry.fields.sameColor(color);
        removeByColor(target);
        if (!present || ::testing::Test::HasFatalFailure())
            return;
        target = freshNode(); // removeByColor wrote the target; give it the colour back
        target.setColor(color.red, color.green, color.blue);
    }
}

void Differential::emptyChain() {
    for (int guard = 0; guard <= maxSize && !::testing::Test::HasFatalFailure(); ++guard) {
        first();
        if (model.empty())
            return;
        removeByColor(scratch);
    }
}

void Differential::destroyAndRenew() {
    long long before = allocations::live();
    chain.reset();
    EXPECT_EQ(allocations::live() - before, -static_cast<long long>(model.size()))
        << "destroying the chain must free every node it holds";
    chain.emplace();
    model.clear();
    addressOf.clear();
    cursor = -1;
}

void Differential::step() {
    int choice = pick(1000);
    if (choice < 250) {
        if (size() < maxSize)
            push(freshNode());
        else
            takeFrontOff();
    } else if (choice < 400) {
        next();
    } else if (choice < 480) {
        first();
    } else if (choice < 620) {
        Node target = freshNode();
        if (!model.empty()) {
            Fields color = model[pick(size())].fields;
            target.setColor(color.red, color.green, color.blue);
            target.setX1(-1 - pick(100)); // a rectangle that no node has
        }
        removeByColor(target);
    } else if (choice < 680) {
        Node target = freshNode();
        Fields color = absentColor();
        target.setColor(color.red, color.green, color.blue);
        removeByColor(target);
    } else if (choice < 740) {
        removeByColor(scratch); // whatever the last copy holds, stale links included
    } else if (choice < 800) {
        takeFrontOff();
    } else if (choice < 880) {
        walkWithPushes();
    } else if (choice < 960) {
        if (size() < maxSize)
            push(scratch); // a copy that carries links into the chain
    } else if (choice < 985) {
        removeEveryNodeOf(colorFrom(pick(paletteSize)));
    } else if (choice < 997) {
        emptyChain();
    } else {
        destroyAndRenew();
    }
    EXPECT_EQ(chain->isEmpty(), model.empty()) << "isEmpty";
    ++calls;
    if (!::testing::Test::HasFailure())
        checkStructure();
}

// A copy of the model's node at `index`: its fields, and links to its neighbours or null.
void Differential::checkCopy(int index, const Node& copy) {
    ASSERT_EQ(fieldsOf(copy), model[index].fields) << "copy of node " << index;
    checkLink(copy.next(), index + 1);
    checkLink(copy.prev(), index - 1);
}

void Differential::checkLink(const Node* link, int index) {
    if (index < 0 || index >= size()) {
        ASSERT_EQ(link, nullptr) << "a link beyond the ends of the chain";
        return;
    }
    ASSERT_NE(link, nullptr) << "missing link to node " << index;
    auto known = addressOf.find(model[index].serial);
    if (known != addressOf.end()) {
        ASSERT_EQ(link, known->second) << "link to node " << index << " points elsewhere";
        return;
    }
    ASSERT_EQ(fieldsOf(*link), model[index].fields) << "link to node " << index;
    addressOf[model[index].serial] = link;
}

// Follows the chain's own links from any node whose address is known, to the front by prev and
// to the tail by next, and compares each node and each address with the model.
void Differential::checkStructure() {
    int known = -1;
    for (int i = 0; i < size() && known < 0; ++i)
        if (addressOf.count(model[i].serial))
            known = i;
    if (known < 0)
        return;
    const Node* start = addressOf[model[known].serial];
    ASSERT_EQ(fieldsOf(*start), model[known].fields);
    const Node* node = start;
    for (int i = known; i > 0; --i) {
        const Node* previous = node->prev();
        checkLink(previous, i - 1);
        ASSERT_EQ(previous->next(), node) << "next of node " << i - 1 << " does not come back";
        node = previous;
    }
    ASSERT_EQ(node->prev(), nullptr) << "the front's prev";
    node = start;
    for (int i = known; i < size() - 1; ++i) {
        const Node* following = node->next();
        checkLink(following, i + 1);
        ASSERT_EQ(following->prev(), node) << "prev of node " << i + 1 << " does not come back";
        node = following;
    }
    ASSERT_EQ(node->next(), nullptr) << "the tail's next";
    std::set<const Node*> distinct;
    for (const auto& entry : addressOf)
        distinct.insert(entry.second);
    EXPECT_EQ(distinct.size(), addressOf.size()) << "two nodes share an address";
}

class ChainDifferentialTest : public ::testing::TestWithParam<RandomRun> {};

TEST_P(ChainDifferentialTest, agreesWithAPlainListStepByStep) {
    const RandomRun run = GetParam();
    Differential differential(run.seed, run.maxSize);
    for (int i = 0; i < run.steps; ++i) {
        differential.step();
        if (HasFailure()) {
            ADD_FAILURE() << "first difference at step " << i << " (" << run << ")";
            return;
        }
    }
    RecordProperty("chainCalls", static_cast<int>(differential.callsMade()));
}

// Short chains meet the empty, one-node and two-node cases constantly; long ones exercise walks.
INSTANTIATE_TEST_SUITE_P(Seeds, ChainDifferentialTest,
                         ::testing::Values(RandomRun{1, 1, 30000}, RandomRun{2, 2, 40000},
                                           RandomRun{3, 3, 50000}, RandomRun{4, 8, 80000},
                                           RandomRun{5, 40, 80000}, RandomRun{6, 150, 30000}));

} // namespace
