#include "progression/RankingListManage.h"

#include <stdexcept>

#include "core/GameManage.h"
#include "core/RecordPlayerActions.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "progression/RankingListBG.h"

void RankingListManage::Start() {
    GameManage& gm = scene().Require<GameManage>("the ranking button");
    if (!rankingListBG) {
        if (!gm.HMIALL) throw std::logic_error("the ranking panel has no panel root to go under");
        sky::Object& panel = scene().resources().Instantiate(kTemplate, gm.HMIALL.get());
        auto* bg = panel.GetComponent<RankingListBG>();
        if (bg == nullptr) throw std::logic_error("the ranking panel's template carries no RankingListBG");
        rankingListBG = bg;
    }
    // Shown now, the panel starts in the next frame: the rivals are loaded or made and the place
    // label filled, all under the start page, and out of view, so that the start page's fade never
    // shows it.
    rankingListBG->object().anchoredPosition = kOutOfView;
    rankingListBG->object().SetActive(true);
    if (rankingListBGbutton)
        rankingListBGbutton->onClick.AddListener([self = sky::Ref<RankingListManage>(this)] {
            if (self) self->RankingOnclick();
        });
    Invoke("Yanshi", kFirstShowingSeconds, [this] {
        if (!rankingListBG) return;
        rankingListBG->object().SetActive(false);
        rankingListBG->object().anchoredPosition = {0, 0};
    });
}

void RankingListManage::Update() { rankingTime += static_cast<float>(scene().deltaTime()); }

void RankingListManage::RankingOnclick() {
    RecordPlayerActions::Record(scene(), "Ranking", sky::EventParams{{"open", ""}});
    if (auto* audio = scene().Service<AudioManage>()) audio->ButtonOnclickisAudio();
    if (rankingListBG) rankingListBG->object().SetActive(true);
}
