/*
 * Checks a doubly linked chain of coloured nodes that is read through a cursor kept inside it.
 * Tests build a chain from letters, act on it and read the colours back; several also follow the
 * prev links from the tail, so that a link broken in one direction shows. Reading the chain moves
 * its cursor to the tail, so a cursor check has to come before a walk. Ownership is checked by
 * comparing allocation counts around an operation.
 */
#include "Chain.h"
#include "AllocationCounter.h"
#include "Segments.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using segments::cellNode;
using segments::fill;
using segments::letterOf;
using segments::letters;
using segments::walk;

namespace {

// The links are compared as addresses, so two nodes of equal colour and place still differ if they
// have different neighbours.
bool sameFields(const Node& a, const Node& b) {
    return a.sameColor(b) && a.x1() == b.x1() && a.y1() == b.y1() && a.x2() == b.x2() &&
           a.y2() == b.y2() && a.next() == b.next() && a.prev() == b.prev();
}

// The colours from the tail to the front, following the chain's own `prev` links.
std::string lettersBackward(Chain& chain) {
    // The nodes here are copies, but their links still point at the chain's own nodes. Just the
    // first step starts from a copy; the rest runs through the chain itself, which must therefore
    // stay unchanged meanwhile.
    std::vector<Node> nodes = walk(chain);
    if (nodes.empty())
        return "";
    std::string result;
    EXPECT_EQ(nodes.back().next(), nullptr) << "the tail's next must be null";
    result += letterOf(nodes.back());
    for (const Node* node = nodes.back().prev(); node != nullptr; node = node->prev())
        result += letterOf(*node);
    return result;
}

std::string reversed(std::string text) {
    return std::string(text.rbegin(), text.rend());
}

// What `next` yields after an operation: the colour of the node after the cursor, '-' for none.
char afterCursor(Chain& chain) {
    // A successful call moves the cursor on, so a second call would tell of a different place.
    Node node;
    return chain.next(node) ? letterOf(node) : '-';
}

} // namespace

TEST(Chain, emptyChainAnswersFalseAndLeavesTheCallersNodeAlone) {
    Chain chain;
    EXPECT_TRUE(chain.isEmpty());
    Node mine = cellNode('Y', 40, 60);
    Node before = mine;
    EXPECT_FALSE(chain.first(mine));
    EXPECT_FALSE(chain.next(mine));
    EXPECT_FALSE(chain.removeByColor(mine));
    EXPECT_TRUE(sameFields(mine, before));
}

TEST(Chain, pushedNodesWalkNewestFirstAndBackByPrev) {
    Chain chain;
    chain.push(cellNode('R', 0, 20));
    chain.push(cellNode('G', 10, 20));
    chain.push(cellNode('B', 20, 20));
    EXPECT_FALSE(chain.isEmpty());
    EXPECT_EQ(letters(chain), "BGR");
    EXPECT_EQ(lettersBackward(chain), "RGB");

    std::vector<Node> nodes = walk(chain);
    EXPECT_EQ(nodes.front().prev(), nullptr);
    EXPECT_EQ(nodes[0].x1(), 20);
    EXPECT_EQ(nodes[2].x1(), 0);
}

TEST(Chain, oneNodeChainStopsAtItsOnlyNode) {
    Chain chain;
    chain.push(cellNode('M', 30, 40));
    Node node;
    ASSERT_TRUE(chain.first(node));
    EXPECT_EQ(letterOf(node), 'M');
    EXPECT_EQ(node.x1(), 30);
    Node afterFirst = node;
    // Asked twice, because a false answer must leave both the node and the cursor as they were.
    EXPECT_FALSE(chain.next(node));
    EXPECT_TRUE(sameFields(node, afterFirst));
    EXPECT_FALSE(chain.next(node));
}

TEST(Chain, pushedNodeGetsItsOwnLinksWhateverTheCallersNodeCarries) {
    Chain chain;
    fill(chain, "RGB");
    std::vector<Node> nodes = walk(chain);
    Node tailCopy = nodes.back(); // carries a prev link into the chain
    ASSERT_NE(tailCopy.prev(), nullptr);
    // The copy's prev still points at G. Had the push kept it, the backward walk of B R G B would
    // go from the new front to G again and never reach null.
    chain.push(tailCopy);
    EXPECT_EQ(letters(chain), "BRGB");
    EXPECT_EQ(walk(chain).front().prev(), nullptr);
    EXPECT_EQ(lettersBackward(chain), "BGRB");

    // This copy of G has neighbours on both sides, so the null links below can't come from the
    // source node. The clone belongs to the caller, hence the delete.
    Node* cloned = chain.clone(nodes[1]);
    EXPECT_EQ(cloned->next(), nullptr);
    EXPECT_EQ(cloned->prev(), nullptr);
    EXPECT_EQ(letterOf(*cloned), 'G');
    delete cloned;
}

// One row of the cursor test. Filling a non-empty chain already leaves the cursor on the tail, the
// first node pushed, so `act` starts from there unless it calls `first`.
struct CursorCase {
    const char* name;
    const char* chain; // front to tail
    std::function<void(Chain&)> act;
    char nextYields; // what `next` gives right after, '-' for false
};

TEST(Chain, cursorFollowsItsRules) {
    Node scratch;
    const CursorCase cases[] = {
        {"first puts it on the front", "RGB", [&](Chain& c) { c.first(scratch); }, 'G'},
        {"next moves it one on", "RGB",
         [&](Chain& c) {
             c.first(scratch);
             c.next(scratch);
         },
         'B'},
        {"a false next leaves it on the tail", "RG",
         [&](Chain& c) {
             c.first(scratch);
             c.next(scratch);
             c.next(scratch);
         },
         '-'},
        {"a push during a walk does not move it", "RGB",
         [&](Chain& c) {
             c.first(scratch);
             c.next(scratch);
             c.push(cellNode('Y'));
         },
         'B'},
        {"a push into an empty chain puts it on the new node", "",
         [&](Chain& c) {
             c.push(cellNode('R'));
             // The cursor stays on R, now the tail, so nothing follows it. Had this second push
             // moved it to Y, `next` would give R.
             c.push(cellNode('Y'));
         },
         '-'},
        {"a removal puts it on the front", "RGBY",
         [&](Chain& c) {
             // The walk stops on B. After Y is removed a cursor left there would have nothing
             // after it, so the G expected below shows that it went back to R.
             c.first(scratch);
             c.next(scratch);
             c.next(scratch);
             Node target = cellNode('Y');
             c.removeByColor(target);
         },
         'G'},
        {"a failed removal leaves it on the tail", "RGB",
         [&](Chain& c) {
             // Without this the cursor would be on the tail from the start, and the case would
             // prove nothing.
             c.first(scratch);
             Node target = cellNode('C');
             c.removeByColor(target);
         },
         '-'},
        {"removing the only node leaves it null", "R",
         [&](Chain& c) {
             Node target = cellNode('R');
             c.removeByColor(target);
         },
         '-'},
    };
    for (const CursorCase& one : cases) {
        Chain chain;
        fill(chain, one.chain);
        one.act(chain);
        EXPECT_EQ(afterCursor(chain), one.nextYields) << one.name;
    }
}

struct RemovalCase {
    const char* name;
    const char* chain;
    char color;
    bool removed;
    const char* left;
};

TEST(Chain, removeByColorTakesOutTheFirstNodeOfThatColourFromTheFront) {
    const RemovalCase cases[] = {
        {"front, even with a later node of its colour", "RGR", 'R', true, "GR"},
        {"a middle node", "RGB", 'G', true, "RB"},
        {"the tail", "RGB", 'B', true, "RG"},
        {"the first of several in the middle", "RGBGY", 'G', true, "RBGY"},
        {"the only node", "R", 'R', true, ""},
        {"an absent colour", "RGB", 'Y', false, "RGB"},
    };
    for (const RemovalCase& one : cases) {
        Chain chain;
        fill(chain, one.chain);
        // No node in the chain lies at (300, 300), so a match can rest on colour alone, and an
        // unsuccessful removal can be told by the coordinates staying put.
        Node target = cellNode(one.color, 300, 300);
        EXPECT_EQ(chain.removeByColor(target), one.removed) << one.name;
        EXPECT_EQ(letters(chain), one.left) << one.name;
        // A removal has to mend the prev link of the following node as well as the next link of
        // the one before; this catches the first.
        EXPECT_EQ(reversed(lettersBackward(chain)), one.left) << one.name;
        EXPECT_EQ(chain.isEmpty(), std::string(one.left).empty()) << one.name;
        if (!one.removed) {
            EXPECT_EQ(target.x1(), 300) << one.name << ": target must be left as it was";
        }
    }
}

TEST(Chain, removedNodeIsCopiedIntoTheTarget) {
    Chain chain;
    fill(chain, {{'R', 0, 20}, {'G', 70, 80}, {'B', 90, 100}});
    Node target = cellNode('G', 350, 390);
    ASSERT_TRUE(chain.removeByColor(target));
    EXPECT_EQ(letterOf(target), 'G');
    EXPECT_EQ(target.x1(), 70);
    EXPECT_EQ(target.y1(), 80);
    EXPECT_EQ(target.x2(), 80);
    EXPECT_EQ(target.y2(), 90);
}

TEST(Chain, ownsItsNodes) {
    // Read before the chain exists, so that the check after the inner scope also covers whatever
    // the destructor has to free.
    long long before = allocations::live();
    {
        Chain chain;
        long long made = allocations::made();
        fill(chain, "RGBYMC");
        // Six letters fit inside a std::string in the common libraries, so the temporary passed to
        // `fill` adds nothing here. A long text would bring an allocation of its own and spoil the
        // count.
        EXPECT_EQ(allocations::made() - made, 6) << "one allocation per pushed node";
        Node target = cellNode('B');
        long long freed = allocations::freed();
        ASSERT_TRUE(chain.removeByColor(target));
        EXPECT_EQ(allocations::freed() - freed, 1) << "a removal frees its node";
        EXPECT_EQ(allocations::live() - before, 5);
    }
    EXPECT_EQ(allocations::live(), before) << "destroying the chain frees every node";
}

TEST(Chain, shiftRectanglesMovesEachNodeToItsPredecessorsCell) {
    Chain chain;
    // The cells move one place towards the tail while the colours stay: R takes the given (0, 20),
    // G takes R's old (10, 20), B takes G's old (20, 20), and B's own (20, 30) is dropped.
    fill(chain, {{'R', 10, 20}, {'G', 20, 20}, {'B', 20, 30}});
    Node scratch;
    chain.first(scratch); // the cursor on the front
    // Read after the setup. The text gathered in `visited` ends at eight characters, short enough
    // to need no heap memory of its own in the common libraries.
    long long made = allocations::made();
    std::string visited;
    chain.shiftRectangles(cellNode('K', 0, 20), [&](const Node& node) {
        visited += letterOf(node.red(), node.green(), node.blue());
        visited += std::to_string(node.x1());
    });
    EXPECT_EQ(allocations::made(), made);
    EXPECT_EQ(visited, "R0G10B20") << "each node is visited once moved, front to tail";
    EXPECT_EQ(afterCursor(chain), '-') << "the cursor ends on the tail, as after a walk";

    std::vector<Node> nodes = walk(chain);
    ASSERT_EQ(nodes.size(), 3u);
    const int expected[3][4] = {{0, 20, 10, 30}, {10, 20, 20, 30}, {20, 20, 30, 30}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(nodes[i].x1(), expected[i][0]) << i;
        EXPECT_EQ(nodes[i].y1(), expected[i][1]) << i;
        EXPECT_EQ(nodes[i].x2(), expected[i][2]) << i;
        EXPECT_EQ(nodes[i].y2(), expected[i][3]) << i;
    }
    EXPECT_EQ(letters(chain), "RGB");
    EXPECT_EQ(lettersBackward(chain), "BGR");
}

TEST(Node, sameColorComparesTheThreeChannelsOnly) {
    Node a = cellNode('Y', 0, 20);
    Node b = cellNode('Y', 350, 390);
    // The link and the place now differ between the two nodes, and neither may affect the answer.
    b.setNext(&a);
    EXPECT_TRUE(a.sameColor(b));
    // Each row is yellow with a single channel off by one, so leaving any channel out of the
    // comparison fails one row.
    const int channels[3][3] = {{254, 255, 0}, {255, 254, 0}, {255, 255, 1}};
    for (const auto& rgb : channels) {
        b.setColor(rgb[0], rgb[1], rgb[2]);
        EXPECT_FALSE(a.sameColor(b)) << rgb[0] << "," << rgb[1] << "," << rgb[2];
    }
}
