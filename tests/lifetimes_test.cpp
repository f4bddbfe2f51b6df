// Registrations undone by their owner's destructor, whichever of two objects goes first.

#include "platform/loop/application.h"
#include "platform/base/clock.h"
#include "platform/paint/font.h"
#include "platform/controls/group_box.h"
#include "platform/loop/headless.h"
#include "platform/controls/label.h"
#include "platform/base/random.h"
#include "platform/loop/timer.h"
#include "window/FrmBrivona.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::TRect;

class ParentAndChild : public ::testing::Test {
protected:
    // The fixture's members outlive the controls made in a test body, so the scene is still there
    // when those controls are destroyed.
    platform::Scene scene{100, 100};
    platform::Font font{platform::FontFace::Classic, 12};
};

TEST_F(ParentAndChild, AChildDestroyedFirstLeavesItsParent)
{
    platform::TGroupBox panel(scene, {0, 0, 100, 50}, 0x808080);
    {
        platform::TLabel label(scene, &panel, 4, 4, "Novo (n)", font, 0xFFFF00, 0x808080);
        ASSERT_EQ(panel.children().size(), 1U);
    }
    // The label's destructor ran at the brace above and must have taken it off the panel's list.
    EXPECT_TRUE(panel.children().empty());
}

TEST_F(ParentAndChild, AParentDestroyedFirstLetsItsChildrenGo)
{
    // On the heap so that reset() can destroy the panel while the label, a local, lives on.
    auto panel = std::make_unique<platform::TGroupBox>(scene, TRect{10, 20, 80, 50}, 0x808080);
    platform::TLabel label(scene, panel.get(), 4, 4, "Novo (n)", font, 0xFFFF00, 0x808080);
    panel.reset();
    EXPECT_EQ(label.parent(), nullptr);
    // The panel stood at Left 10, so 4 is the label's own offset with nothing added.
    EXPECT_EQ(label.clientBounds().Left, 4) << "no parent's origin any more";
}

TEST(FormAndApplication, TheFormOutlivesItsApplication)
{
    // Destruction runs backwards through these declarations: the form goes before the timers and
    // the random service it was given, and those before the clock.
    platform::VirtualClock clock;
    platform::TimerService timers{clock};
    platform::RandomService random{clock};
    window::TForm1 form{timers, random};
    platform::HeadlessBackend backend;
    {
        platform::Application application{window::kApplicationTitle, form, timers, backend};
        // Clears what waits to be painted, so that an area pending at the end can only come from
        // the gauge.
        application.repaint();
    }
    ASSERT_FALSE(form.scene().needsRepaint());
    // The gauge repaints at once while an application runs the window; without one its area waits
    // for the next repaint.
    form.Gauge1.SetProgress(window::row(window::Object::Gauge1).maxValue);
    EXPECT_TRUE(form.scene().needsRepaint());
}

} // namespace
