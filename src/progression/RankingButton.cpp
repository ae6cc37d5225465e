#include "progression/RankingButton.h"

#include <stdexcept>

#include "core/AudioPlayer.h"
#include "core/GameManager.h"
#include "core/ActionLog.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "progression/RankingPanel.h"

void RankingButton::Start() {
    GameManager& gm = scene().Require<GameManager>("the ranking button");
    if (!rankingPanel) {
        if (!gm.panelRoot) throw std::logic_error("the ranking panel has no panel root to go under");
        sky::Object& panel = scene().resources().Instantiate(kTemplate, gm.panelRoot.get());
        auto* bg = panel.GetComponent<RankingPanel>();
        if (bg == nullptr) throw std::logic_error("the ranking panel's template carries no RankingListBG");
        rankingPanel = bg;
    }
    // Shown now, the panel starts in the next frame: the rivals are loaded or made and the place
    // label filled, all under the start page, and out of view, so that the start page's fade never
    // shows it.
    rankingPanel->object().anchoredPosition = kOutOfView;
    rankingPanel->object().SetActive(true);
    if (rankingPanelButton)
        rankingPanelButton->onClick.AddListener([self = sky::Ref<RankingButton>(this)] {
            if (self) self->OnRankingClicked();
        });
    Invoke("HideAfterFirstShowing", kFirstShowingSeconds, [this] {
        if (!rankingPanel) return;
        rankingPanel->object().SetActive(false);
        rankingPanel->object().anchoredPosition = {0, 0};
    });
}

void RankingButton::Update() { sinceLevelUpPass += static_cast<float>(scene().deltaTime()); }

void RankingButton::OnRankingClicked() {
    ActionLog::Record(scene(), "Ranking", sky::EventParams{{"open", ""}});
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayButtonClick();
    if (rankingPanel) rankingPanel->object().SetActive(true);
}
