#pragma once
#include <memory>
#include <string>

namespace engine {

// The base of everything in the scene that can be destroyed (scene objects and their components).
// Destruction is logical at once: the object leaves queries and updates, and every handle to it reads as none;
// its memory is freed at the end of the frame.
class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    bool IsAlive() const { return *alive_; }
    // Shared by the handles to this object; reads false once the object is destroyed.
    const std::shared_ptr<bool>& LifeToken() const { return alive_; }

protected:
    void MarkDestroyed() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
