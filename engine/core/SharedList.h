#pragma once
#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

// A list held by reference: every copy of a SharedList is the same list, so an item added or removed through one
// is seen through all. Assigning another list to a field puts a different list there; the holders of the first one
// keep it.
template <class T>
class SharedList {
public:
    SharedList() : items_(std::make_shared<std::vector<T>>()) {}
    SharedList(std::initializer_list<T> items) : items_(std::make_shared<std::vector<T>>(items)) {}
    SharedList(std::vector<T> items) : items_(std::make_shared<std::vector<T>>(std::move(items))) {}

    std::vector<T>& operator*() const { return *items_; }
    std::vector<T>* operator->() const { return items_.get(); }
    auto begin() const { return items_->begin(); }
    auto end() const { return items_->end(); }

    // The same list, not merely equal items.
    bool SameList(const SharedList& other) const { return items_ == other.items_; }

private:
    std::shared_ptr<std::vector<T>> items_;
};

}  // namespace engine
