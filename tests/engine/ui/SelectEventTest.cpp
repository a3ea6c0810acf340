// The select event: a control that becomes selected tells its object and its ancestors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/UiTestWorld.h"

namespace engine {
namespace {

// Notes which object heard each select event.
class SelectLog : public Component {
    ENGINE_COMPONENT(SelectLog, Component)
  public:
    // Borrowed from the test. It must be set before the first select event, because OnSelect uses
    // it unchecked.
    std::vector<std::string>* heard = nullptr;
    void OnSelect() { heard->push_back(GetObject().Name()); }
    // Ties the select message to OnSelect.
    static void Describe(TypeBuilder<SelectLog>& t) { t.Message(kOnSelectMessage, &SelectLog::OnSelect); }
};

TEST(SelectEvent, ReachesTheSelectedControlAndItsAncestorsOncePerSelection) {
    testing::UiTestWorld ui;
    std::vector<std::string> heard;
    RectTransform* page = ui.Rect("Page", {300, 300}, {400, 400});
    page->GetObject().AddComponent<SelectLog>()->heard = &heard;
    Button* first = ui.MakeButton("First", {100, 100}, {80, 40}, &page->GetObject());
    first->GetObject().AddComponent<SelectLog>()->heard = &heard;
    Button* other = ui.MakeButton("Other", {900, 100});
    ui.Step();
    ui.events->SetSelected(&first->GetObject());
    // The exact comparison also fixes the order, control first and then its ancestor, and shows
    // that Step had selected nothing inside the page by itself.
    EXPECT_EQ(heard, (std::vector<std::string>{"First", "Page"}));
    ui.events->SetSelected(&first->GetObject());
    EXPECT_EQ(heard.size(), 2u) << "selecting it again is no new selection";
    ui.events->SetSelected(&other->GetObject());
    // Other hangs directly under the canvas and has no log, so a third entry could only come from
    // First or Page being told wrongly.
    EXPECT_EQ(heard.size(), 2u) << "a control outside the page";
}

}  // namespace
}  // namespace engine
