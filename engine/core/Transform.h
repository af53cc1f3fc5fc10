#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object within its parent. +z is forward, +y up, +x right.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        MarkPoseDirty();
    }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        MarkPoseDirty();
    }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        MarkWorldDirty();
    }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    // Both at once, as the two setters one after the other would set them.
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& worldRotation);
    // The product of the scales down the hierarchy (rotations between them are ignored).
    glm::vec3 LossyScale() const;
    glm::vec3 EulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    // Turns the object by the shortest rotation that brings its forward (or up) axis onto the direction; a zero
    // direction changes nothing.
    void SetForward(const glm::vec3& direction);
    void SetUp(const glm::vec3& direction);

    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    // Rotates about a local axis (degrees), as a spinning prop does.
    void Rotate(const glm::vec3& localAxis, float degrees);
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    glm::mat4 LocalMatrix() const;
    const glm::mat4& LocalToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

    Transform* Parent() const { return parent_; }
    // With worldPositionStays the object keeps its world pose; otherwise its local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(int(1u << 30)); }
    bool IsChildOf(const Transform* other) const;

    // Every change of a local pose or a parent takes the next number of one clock shared by all transforms, so that
    // a reader that keeps the clock's reading can tell later, without working out any pose, whether this transform's
    // world pose may have moved since: it may only if this or an ancestor changed after that reading.
    static std::uint64_t ChangeClock() { return changeClock_; }
    bool WorldChangedSince(std::uint64_t clockReading) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changedAt_ > clockReading) return true;
        return false;
    }

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    // The world pose and scale of this transform and all below it must be worked out again.
    void MarkWorldDirty();
    // Only the position or rotation changed: the scales below, which rotations do not enter, still hold.
    void MarkPoseDirty();
    // Forgets the world values of the given kinds kept here and below. A transform that keeps no value of a kind has
    // none of it kept below it either, and a parent counts its children that keep each kind, so the walk goes only
    // where something of the kind is kept.
    void Forget(std::uint8_t kinds);
    // Marks a world value as kept, letting the parent know when this child now keeps a kind it did not.
    void Keep(std::uint8_t kind) const {
        if (parent_) {
            if ((kind & kPoseKept) && !(cached_ & kPoseKept)) ++parent_->posesKeptBelow_;
            if ((kind & kScaleKept) && !(cached_ & kScaleKept)) ++parent_->scalesKeptBelow_;
        }
        cached_ |= kind;
    }
    // The inverses a child's world setters divide by, kept like the values they invert.
    const glm::mat4& WorldToLocalMatrix() const;
    glm::quat InverseRotation() const;

    static inline std::uint64_t changeClock_ = 0;

    // Which world values are kept, one bit each.
    enum : std::uint8_t {
        kMatrixKept = 1,
        kInverseKept = 2,
        kRotationKept = 4,
        kInverseRotationKept = 8,
        kScaleKept = 16,
        kPoseKept = kMatrixKept | kInverseKept | kRotationKept | kInverseRotationKept,
    };

    GameObject& owner_;
    std::uint64_t changedAt_ = ++changeClock_;  // a new transform is news to every reader
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The world pose from the parent chain, worked out when first asked after a change. A value is kept only while
    // its parent keeps the one it was worked out from, so a change reaches every kept value by walking down.
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::quat worldRotationInverse_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable std::uint8_t cached_ = 0;   // the k...Kept bits
    mutable int posesKeptBelow_ = 0;    // children that keep some of kPoseKept
    mutable int scalesKeptBelow_ = 0;   // children that keep kScaleKept
};

// A rotation whose forward is `forward` and whose up is as close to `up` as it can be.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace engine
