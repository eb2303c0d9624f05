// Forms past the classic tables: a thousand widgets of every kind are
// made as a program makes them, each found by its id and under a press.
#include <gtest/gtest.h>

#include <string>

#include "core/directory_rows.h"
#include "sixteen/sixteen.h"
#include "support/kind_samples.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

constexpr int16_t MANY = 1000;

TEST(GrowthTest, AThousandWidgetsOfEveryKindAreMadeFoundAndPressedWhereTheyLie) {
  if (KIND_CAPACITY < MANY) GTEST_SKIP() << "the build limits a kind to " << KIND_CAPACITY;
  testing::TemporaryWorkingDirectory directory;
  testing::ToolkitFixture toolkit(false);
  for (const auto& [kind, sample] : testing::SampledKinds()) {
    // The screen holds one menu bar, at its own place.
    if (kind->kind == WidgetKind::MenuBar) continue;
    toolkit.Reset();
    ::testing::internal::CaptureStderr();
    // Laid over one another, ten pixels apart.
    for (int16_t id = 1; id <= MANY; ++id) {
      testing::MakeSample(*sample, static_cast<int16_t>(id % 40 * 10), static_cast<int16_t>(30 + id % 30 * 10), id);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("not created"), std::string::npos) << kind->name << ": " << said.substr(0, 300);
    EXPECT_EQ(KindCount(kind->kind), MANY) << kind->name;
    for (WidgetId id : {WidgetId{1}, WidgetId{500}, MANY}) {
      const int16_t row = FindWidget(id);
      ASSERT_NE(row, 0) << kind->name << " " << id;
      EXPECT_EQ(DirectoryRow(row).kind, kind->kind) << kind->name << " " << id;
      if (!kind->hitTestable) continue;
      // At its far corner a widget made before it may answer, never one
      // made after it.
      const Rect r = WidgetRect(row);
      const WidgetId hit = HitTest(static_cast<int16_t>(r.x + r.width), static_cast<int16_t>(r.y + r.height));
      EXPECT_NE(hit, 0) << kind->name << " " << id;
      EXPECT_LE(hit, id) << kind->name << ": a widget made later never answers before this one";
    }
  }
}

}  // namespace
}  // namespace sixteen
