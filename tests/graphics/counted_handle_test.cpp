// Strong handles with weak copies, and the registry-counted SharedPtr.

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "graphics/counted_handle.h"
#include "graphics/shared_ptr.h"

namespace {

// Counts its deletions, so a test sees an object die exactly once and when.
class Tracked {
public:
    explicit Tracked(int* deaths) : mDeaths(deaths) {}
    virtual ~Tracked() { ++*mDeaths; }

private:
    int* mDeaths;
};

using Handle = CountedHandle<Tracked>;

TEST(CountedHandleTest, ObjectDiesWithItsLastStrongHandle) {
    int deaths = 0;
    auto* copy = new Handle();
    {
        Handle first(new Tracked(&deaths));
        *copy = first;
        EXPECT_EQ(first.UseCount(), 2);
        EXPECT_EQ(first.BlockCount(), 2);
    }
    EXPECT_EQ(deaths, 0) << "the copy still holds it";
    EXPECT_EQ(copy->UseCount(), 1);
    delete copy;
    EXPECT_EQ(deaths, 1);
}

TEST(CountedHandleTest, AssigningTheSameObjectChangesNoCount) {
    int deaths = 0;
    Handle a(new Tracked(&deaths));
    Handle b(a);
    struct Case {
        const char* what;
        Handle* target;
        const Handle* source;
    };
    for (const Case& c : std::vector<Case>{{"itself", &a, &a}, {"another holder", &b, &a}}) {
        SCOPED_TRACE(c.what);
        c.target->Assign(*c.source);
        *c.target = *c.source;
        EXPECT_EQ(a.UseCount(), 2);
        EXPECT_EQ(a.BlockCount(), 2);
    }
    EXPECT_EQ(deaths, 0);
}

TEST(CountedHandleTest, ReassignmentAndResetDropTheOldObject) {
    int deathsA = 0, deathsB = 0;
    Handle a(new Tracked(&deathsA));
    Handle b(new Tracked(&deathsB));
    a = b;
    EXPECT_EQ(deathsA, 1);
    EXPECT_EQ(b.UseCount(), 2);
    b.Reset();
    EXPECT_FALSE(b);
    EXPECT_EQ(b.BlockCount(), 0);
    EXPECT_EQ(a.UseCount(), 1);
    a.Reset();
    EXPECT_EQ(deathsB, 1);
}

// A handle released while another still holds the object lets go of it whole (use and block reference), so
// its later destruction cannot drop the other holder's use.
TEST(CountedHandleTest, ReleasingOneOfTwoHandlesEmptiesOnlyThatOne) {
    int deaths = 0;
    Handle kept(new Tracked(&deaths));
    {
        Handle released(kept);
        released.Release();
        EXPECT_FALSE(released);
        EXPECT_EQ(released.BlockCount(), 0);
        EXPECT_EQ(kept.UseCount(), 1);
        EXPECT_EQ(kept.BlockCount(), 1);
        released.Release();
    }
    EXPECT_EQ(deaths, 0) << "the released handle's destruction leaves the kept one's object alive";
    EXPECT_EQ(kept.UseCount(), 1);
    kept.Release();
    EXPECT_EQ(deaths, 1);
}

TEST(CountedHandleTest, NullWrapIsEmptyWithoutBlock) {
    Handle empty(nullptr);
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.UseCount(), 0);
    EXPECT_EQ(empty.BlockCount(), 0);
    Handle copy(empty); // NOLINT(performance-unnecessary-copy-initialization): the copy is under test
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy.BlockCount(), 0);
}

TEST(CountedHandleTest, WeakCopyLocksOnlyWhileTheObjectLives) {
    int deaths = 0;
    auto* strong = new Handle(new Tracked(&deaths));
    auto* weak = new Handle;
    weak->MakeWeakCopyOf(*strong);
    EXPECT_EQ(strong->UseCount(), 1) << "a weak copy adds no use";
    EXPECT_EQ(strong->BlockCount(), 2) << "but refers to the block";
    {
        Handle locked = weak->Lock();
        ASSERT_TRUE(locked);
        EXPECT_EQ(locked.Get(), strong->Get());
        EXPECT_EQ(strong->UseCount(), 2);
        EXPECT_EQ(strong->BlockCount(), 3);
    }
    EXPECT_EQ(strong->UseCount(), 1) << "the lock's handle gave its use back";
    delete strong;
    EXPECT_EQ(deaths, 1) << "the weak copy does not keep it alive";
    EXPECT_EQ(weak->UseCount(), 0);
    EXPECT_EQ(weak->BlockCount(), 1) << "the use count outlives the object for the weak copy";
    EXPECT_FALSE(weak->Lock());
    // Destroying the weak copy of a gone object deletes nothing more and frees the block (the leak
    // checker sees it otherwise).
    delete weak;
    EXPECT_EQ(deaths, 1);
}

class Node {
public:
    Node(int* deaths, const SharedPtr<Node>& next) : mDeaths(deaths), mNext(next) {}
    virtual ~Node() {
        ++*mDeaths;
        // The registry forgets an object before its destructor runs.
        EXPECT_EQ(SharedPtr<Node>::mAllPtrs.count(this), 0u);
    }

    int* mDeaths;
    SharedPtr<Node> mNext;
};

TEST(SharedPtrTest, HoldersOfOneRawPointerShareOneEntry) {
    int deaths = 0;
    auto* node = new Node(&deaths, SharedPtr<Node>());
    auto* first = new SharedPtr<Node>(node);
    {
        SharedPtr<Node> second(node);
        EXPECT_EQ(SharedPtr<Node>::RefCount(node), 2);
        SharedPtr<Node> third(second);
        third = *first; // the same object: still counted once per holder
        const SharedPtr<Node>& alias = third;
        third = alias; // assigned to itself
        EXPECT_EQ(SharedPtr<Node>::RefCount(node), 3);
    }
    EXPECT_EQ(deaths, 0);
    delete first;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(SharedPtr<Node>::RefCount(node), 0);
    EXPECT_EQ(SharedPtr<Node>::mAllPtrs.count(node), 0u);
}

TEST(SharedPtrTest, AssigningAnotherObjectReleasesTheFirst) {
    int deaths = 0;
    SharedPtr<Node> a(new Node(&deaths, SharedPtr<Node>()));
    SharedPtr<Node> b(new Node(&deaths, SharedPtr<Node>()));
    a = b;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(SharedPtr<Node>::RefCount(b.Get()), 2);
    a.Reset();
    b.Reset();
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(SharedPtr<Node>::mAllPtrs.empty());
}

// A destructor that releases another holder of the same type runs after its own entry is gone, so a chain
// of nodes unwinds through the map without touching a freed entry.
TEST(SharedPtrTest, ChainUnwindsThroughDestructors) {
    int deaths = 0;
    SharedPtr<Node> tail(new Node(&deaths, SharedPtr<Node>()));
    SharedPtr<Node> middle(new Node(&deaths, tail));
    auto* head = new SharedPtr<Node>(new Node(&deaths, middle));
    tail.Reset();
    middle.Reset();
    EXPECT_EQ(SharedPtr<Node>::mAllPtrs.size(), 3u);
    delete head;
    EXPECT_EQ(deaths, 3);
    EXPECT_TRUE(SharedPtr<Node>::mAllPtrs.empty());
}

// Releasing a pointer the registry does not count is a programming error: the check that fails stops the
// program and names itself as the registry's line 102 (no entry) or 103 (no holder left).
TEST(SharedPtrTest, ReleasingAnUncountedPointerStopsAtTheRegistrysCheck) {
#ifdef NDEBUG
    GTEST_SKIP() << "the checks are compiled out";
#else
    struct Case {
        const char* what;
        std::function<void(Node*)> spoil;
        const char* report;
    };
    const std::vector<Case> cases = {
        {"no entry", [](Node* node) { SharedPtr<Node>::mAllPtrs.erase(node); },
         "SharedPtr:102: .*Assertion `it != mAllPtrs.end\\(\\)' failed"},
        {"no holder left", [](Node* node) { SharedPtr<Node>::mAllPtrs[node] = 0; },
         "SharedPtr:103: .*Assertion `it->second > 0' failed"},
    };
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(
            {
                int deaths = 0;
                SharedPtr<Node> holder(new Node(&deaths, SharedPtr<Node>()));
                c.spoil(holder.Get());
            },
            c.report);
    }
#endif
}

} // namespace
