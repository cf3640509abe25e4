#pragma once
// The effector names the loaded objects give, looked up by name, so that sharing out copies of an
// effector and attaching effectors take time in proportion to the objects and effectors, not their product.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TEffector;
class TObject;

// The objects' "effector" names as they stand, each with the references holding it, in load order.
class TEffectorReferences {
public:
    explicit TEffectorReferences(const std::vector<std::string*>& references);

    // How many references hold that name now.
    size_t CountHolding(const std::string& name) const;
    // The first reference holding `from` takes `to`, a name no reference holds.
    void MoveFirst(const std::string& from, const std::string& to);
    // Built over that many references: a longer list needs a new index.
    size_t Size() const { return mSize; }

private:
    struct THolders {
        std::vector<std::string*> references;
        size_t first = 0;
    };
    std::unordered_map<std::string, THolders> mByName;
    size_t mSize = 0;
};

// A space's effectors by name, in their order.
using TEffectorsByName = std::unordered_map<std::string, std::vector<TEffector*>>;
TEffectorsByName IndexEffectors(const std::vector<std::unique_ptr<TEffector>>& effectors);

// Each object naming effectors gets them (the last one named so is its own), unless an object above it
// named the same: there the search for that name stopped.
void AttachEffectorsByName(const std::vector<std::unique_ptr<TObject>>& objects, const TEffectorsByName& effectors);
