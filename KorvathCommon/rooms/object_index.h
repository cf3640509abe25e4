#pragma once
// A space's objects by id, for readers that look up many ids at once: each id finds the object a search
// of the space finds first (top objects in order, each before its children).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TObject;

class TObjectIndex {
public:
    TObjectIndex() = default;
    explicit TObjectIndex(const std::vector<std::unique_ptr<TObject>>& objects) { AddObjects(objects); }
    // Ids already present keep their object: the earlier list is searched first.
    void AddObjects(const std::vector<std::unique_ptr<TObject>>& objects);
    // The objects themselves, not their children; an id already present keeps its object.
    void AddTopLevel(const std::vector<std::unique_ptr<TObject>>& objects);
    TObject* Find(const std::string& id) const;
    // Every id of the objects, each once.
    const std::unordered_map<std::string, TObject*>& All() const { return mById; }

private:
    void Add(TObject& object);
    std::unordered_map<std::string, TObject*> mById;
};
