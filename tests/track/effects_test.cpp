// The decorations of the track and the hangar: the merge burst's rings and lifetime, the finish
// glow's spinning rings.
#include <gtest/gtest.h>

#include "track/MergeBurst.h"
#include "track/TurningRings.h"
#include "track/TrackFixture.h"

using testtrack::TrackGame;

TEST(Effects, TheMergeBurstTurnsItsRingsFullCirclesFadesThemAndGoesAfterThreeSeconds) {
    TrackGame game;
    // Two parked airplanes of one level, so dropping slot 1 on slot 2 merges them and the burst
    // hangs under slot 2.
    game.Seed({{1, "1/False"}, {2, "1/False"}}, 5, 3);
    game.BootAndSettle();
    game.DragTo(1, 2);
    game.Wait(0.5);
    sky::Object* burst = game.Slot(2).FindChild("TexiaoOne(Clone)");
    // Stops the test here on a miss, since the next line dereferences the pointer.
    ASSERT_NE(burst, nullptr);
    const MergeBurst& one = *burst->GetComponent<MergeBurst>();
    game.Wait(2);  // half of the 4 s turn, and half of the fade that began after 1 s
    EXPECT_NEAR(one.ring1->object().localRotation, 180, 3);
    EXPECT_NEAR(one.ring2->object().localRotation, -180, 3);
    EXPECT_NEAR(one.ring1->color.a, 0, 0.02);
    game.Wait(1.1);
    // 3.1 s after the burst was found, so it is looked up again by name: the component behind one
    // is gone with its object.
    EXPECT_EQ(game.Slot(2).FindChild("TexiaoOne(Clone)"), nullptr);
}

TEST(Effects, TheFinishGlowSpinsItsRingsFastOrSlow) {
    TrackGame game;
    game.Seed({}, 5, 1);
    game.BootAndSettle();
    sky::Object& glow = game.Find("Canvas/BG/TrackFinish/getmoneyTexiao");
    TurningRings& rings = *glow.GetComponent<TurningRings>();
    glow.SetActive(true);
    // The angles are read after this frame and compared as differences, so any turn made during it
    // does not count.
    game.Frames(1);
    const float start[3] = {rings.ring1->object().localRotation, rings.ring2->object().localRotation,
                            rings.ring3->object().localRotation};
    game.Frames(60);
    // Sixty frames are one second, so these are degrees per second; the sign gives the direction.
    EXPECT_NEAR(rings.ring1->object().localRotation - start[0], -150, 0.1);
    EXPECT_NEAR(rings.ring2->object().localRotation - start[1], 200, 0.1);
    EXPECT_NEAR(rings.ring3->object().localRotation - start[2], 150, 0.1);
    rings.slowMode = true;
    // A new baseline: slow mode takes hold on the running glow and halves this ring from 200 to
    // 100.
    const float slow = rings.ring2->object().localRotation;
    game.Frames(60);
    EXPECT_NEAR(rings.ring2->object().localRotation - slow, 100, 0.1);
}
