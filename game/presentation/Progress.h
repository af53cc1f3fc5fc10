#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Label;
class Transform;
}  // namespace engine
class EnemyProgressIcon;
class PageIcon;

// The run's enemies, three a page, one page a layer: page dots, a layer title, and buttons that turn the pages (not
// past the pages the run has reached).
class Progress : public engine::Component {
public:
    static constexpr int EnemiesPerPage = 3;

    std::vector<engine::Handle<PageIcon>> pageIcons;
    std::string progressIconPrefab;  // template carrying an EnemyProgressIcon
    engine::Handle<engine::GameObject> progressIconParent;
    engine::Handle<engine::Label> progressTitleText;
    std::vector<engine::Handle<EnemyProgressIcon>> progressIcons;
    int pageNumber = 0;
    int pageCount = 8;

    void Awake() override;
    void OnEnable() override;

    void IncreasePageNumber();
    void DecreasePageNumber();

private:
    void Refresh();
    int ClampedPage(int page) const;
};
