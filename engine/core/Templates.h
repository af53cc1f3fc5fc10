#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Object templates by resource path ("Prefabs/Enemies/BaseEnemy"). A template is a builder registered in code,
// with its authored values in data; its fields can be read without instantiating it.
class Templates {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    static void Register(const std::string& path, Builder builder, std::any fields = {});
    static bool Has(const std::string& path);
    // None (and an error in the log) for an unknown path.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    // The template's fields, or none when the path is unknown or the fields are of another type.
    template <class T>
    static const T* Fields(const std::string& path) {
        const std::any* a = RawFields(path);
        return a ? std::any_cast<T>(a) : nullptr;
    }
    // Every template path directly or indirectly under a folder, sorted.
    static std::vector<std::string> LoadAll(const std::string& folder);
    static void Unregister(const std::string& path);

private:
    static const std::any* RawFields(const std::string& path);
};

}  // namespace engine
