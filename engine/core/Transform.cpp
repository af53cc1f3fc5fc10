/*
 * Places objects in a parent-child tree and works out their world pose lazily. Reads climb the
 * parent chain and keep each result along the way; writes change only local values, then stamp the
 * change clock and drop the kept world values here and below. World setters convert their argument
 * into the parent's space first. Reparenting and detaching must also keep the parents' counts of
 * caching children right, which is why the order of their steps matters.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace engine {

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    // A direction of almost no length gives the identity rotation instead of a division by nearly
    // zero.
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 z = forward / len;
    // Up cross forward gives right: (0,1,0) x (0,0,1) = (1,0,0).
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along up: any perpendicular right will do.
        x = glm::cross(glm::abs(z.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    glm::vec3 y = glm::cross(z, x);
    glm::mat3 basis(x, y, z);
    return glm::normalize(glm::quat_cast(basis));
}

// A point is scaled first, then rotated, then moved, as the rightmost factor applies first.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    m = glm::scale(m, localScale_);
    return m;
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (!(cached_ & kMatrixKept)) {
        // Asking the parent makes it keep its own matrix as well, which Forget relies on when it
        // stops at a transform that keeps nothing.
        world_ = parent_ ? parent_->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        Keep(kMatrixKept);
    }
    return world_;
}

const glm::mat4& Transform::WorldToLocalMatrix() const {
    if (!(cached_ & kInverseKept)) {
        worldInverse_ = glm::inverse(LocalToWorldMatrix());
        Keep(kInverseKept);
    }
    return worldInverse_;
}

// Only the changed transform takes the clock's next number: a reader asks about the whole chain above, and a
// stamp on every descendant would touch them all on every move.
void Transform::MarkWorldDirty() {
    changedAt_ = ++changeClock_;
    Forget(kPoseKept | kScaleKept);
}

void Transform::MarkPoseDirty() {
    changedAt_ = ++changeClock_;
    Forget(kPoseKept);
}

// Callers pass whole groups of bits: the parent counts a child once however many pose bits it
// holds, so dropping only some of them would upset the count.
void Transform::Forget(std::uint8_t kinds) {
    const std::uint8_t dropped = cached_ & kinds;
    if (dropped == 0) return;
    cached_ &= std::uint8_t(~kinds);
    if (parent_) {
        if (dropped & kPoseKept) --parent_->posesKeptBelow_;
        if (dropped & kScaleKept) --parent_->scalesKeptBelow_;
    }
    // Each child that keeps something takes itself off the counts as it forgets; the counts are read before a child
    // is, as most moves have nothing kept below them.
    auto keptBelow = [&] {
        return ((kinds & kPoseKept) ? posesKeptBelow_ : 0) + ((kinds & kScaleKept) ? scalesKeptBelow_ : 0);
    };
    // The counts are read again on each pass because a child's Forget lowers them; with one
    // keeping child among a hundred, the walk ends right after that child.
    for (std::size_t i = 0; i < children_.size() && keptBelow() > 0; ++i) children_[i]->Forget(kinds);
}

glm::vec3 Transform::Position() const {
    // Needs only the parent's matrix, so reading a position does not build this transform's own.
    return parent_ ? glm::vec3(parent_->LocalToWorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? glm::vec3(parent_->WorldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
    MarkPoseDirty();
}

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& worldRotation) {
    localPosition_ = parent_ ? glm::vec3(parent_->WorldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // stops rounding errors from building up over repeated sets.
    localRotation_ = glm::normalize(parent_ ? parent_->InverseRotation() * worldRotation : worldRotation);
    MarkPoseDirty();
}

glm::quat Transform::Rotation() const {
    if (!(cached_ & kRotationKept)) {
        worldRotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
        Keep(kRotationKept);
    }
    return worldRotation_;
}

glm::quat Transform::InverseRotation() const {
    if (!(cached_ & kInverseRotationKept)) {
        worldRotationInverse_ = glm::inverse(Rotation());
        Keep(kInverseRotationKept);
    }
    return worldRotationInverse_;
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation_ = glm::normalize(parent_ ? parent_->InverseRotation() * world : world);
    MarkPoseDirty();
}

glm::vec3 Transform::LossyScale() const {
    if (!(cached_ & kScaleKept)) {
        worldScale_ = parent_ ? parent_->LossyScale() * localScale_ : localScale_;
        Keep(kScaleKept);
    }
    return worldScale_;
}

glm::vec3 Transform::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }

namespace {

// The shortest rotation from unit vector a to the direction b; a half turn about any axis square to a when b points
// the other way.
glm::quat FromTo(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 nb = glm::normalize(b);
    const float d = glm::dot(a, nb);
    // Near a half turn both 1 + d and the cross product approach zero, leaving nothing to
    // normalize below.
    if (d < -0.999999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        // The first cross product vanishes when a lies along x, so y is tried instead.
        if (glm::dot(axis, axis) < 1e-12f) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(a, nb);
    // Normalizing (1 + d, cross) yields the half-angle quaternion: for a quarter turn d is 0 and
    // the cross has length 1, giving cos 45 and sin 45 degrees.
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

}  // namespace

void Transform::SetForward(const glm::vec3& direction) {
    if (glm::dot(direction, direction) < 1e-18f) return;
    // The turn is multiplied on the left because it is expressed in world axes; Rotate multiplies
    // on the right for a local axis.
    SetRotation(glm::normalize(FromTo(Forward(), direction) * Rotation()));
}

void Transform::SetUp(const glm::vec3& direction) {
    if (glm::dot(direction, direction) < 1e-18f) return;
    SetRotation(glm::normalize(FromTo(Up(), direction) * Rotation()));
}

void Transform::Rotate(const glm::vec3& localAxis, float degrees) {
    if (glm::length(localAxis) < 1e-9f) return;
    localRotation_ = glm::normalize(localRotation_ * glm::angleAxis(glm::radians(degrees), glm::normalize(localAxis)));
    MarkPoseDirty();
}

// A target at the object's own position gives a zero direction, and so the identity rotation.
void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) { SetRotation(LookRotation(target - Position(), up)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform itself, so it counts as its own child; SetParent needs that to
    // refuse an object as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    MarkWorldDirty();  // while the parent still counts what this keeps
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    owner_.RefreshActiveInHierarchy();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // The world pose must be read before detaching, while the old parent chain is still in place.
    glm::vec3 pos = Position();
    glm::quat rot = Rotation();
    glm::vec3 scale = LossyScale();
    DetachFromParent();
    Forget(kPoseKept | kScaleKept);  // a root may keep values; the new parent must not count them
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        // These setters convert through parent_, so the new parent must be set by now.
        SetPosition(pos);
        SetRotation(rot);
        glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        // Undoes the parent's scale per axis: world 6 under a parent of 2 becomes local 3. A zero
        // parent axis takes the world value undivided.
        localScale_ = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
    }
    // Still needed after the setters: localScale_ was written directly, and without
    // worldPositionStays nothing has yet stamped the new parent.
    MarkWorldDirty();
    owner_.RefreshActiveInHierarchy();
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so any large index means last: with three siblings, index 5
    // becomes 2, the end of the remaining two. SetAsLastSibling depends on this.
    index = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

}  // namespace engine
