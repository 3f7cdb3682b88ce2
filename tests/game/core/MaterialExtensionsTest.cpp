/*
 * Checks that changing a material's render mode rewrites the whole set of tag, blend factors,
 * depth write, keywords and queue, leaving nothing of the mode before it. A table holds the
 * expected state for each mode, and a second test covers a number outside the table.
 */
#include "game/core/MaterialExtensions.h"

#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <string>

namespace crowdrig {
namespace {

using Mode = MaterialExtensions::RenderMode;

TEST(MaterialExtensions, ChangeRenderModeAppliesEachRowOfTheModeTable) {
    struct Row {
        Mode mode;
        const char* renderType;
        int src, dst, zWrite;
        bool alphaTest, alphaBlend, premultiply;
        int queue;
    };
    const Row rows[] = {
        {Mode::Opaque, "", 1, 0, 1, false, false, false, -1},                   // the shader's own queue
        {Mode::Cutout, "TransparentCutout", 1, 0, 1, true, false, false, 2450}, // alpha test, no blend
        {Mode::Fade, "Transparent", 5, 10, 0, false, true, false, 3000},        // what the vanish effect uses
        {Mode::Transparent, "Transparent", 1, 10, 0, false, false, true, 3000}, // premultiplied
    };
    for (const Row& row : rows) {
        // A fresh material for each row keeps one row's state from hiding a value that the next
        // row fails to set.
        Material material;
        // Start from another mode, so every row has something to undo.
        MaterialExtensions::ChangeRenderMode(material, row.mode == Mode::Fade ? Mode::Cutout : Mode::Fade);
        // For the Opaque row the material is in Fade here, so the depth write must go from 0 back
        // to 1, the blend keyword must go off and the queue must return from 3000 to -1.
        MaterialExtensions::ChangeRenderMode(material, row.mode);
        const int number = static_cast<int>(row.mode);
        // Puts the mode number into each failure message below, as the expectations alone do not
        // tell which row failed.
        SCOPED_TRACE(number);
        EXPECT_EQ(material.GetFloat("_Mode", -1), static_cast<float>(number));
        EXPECT_EQ(material.GetTag("RenderType"), row.renderType);
        EXPECT_EQ(material.GetInt("_SrcBlend", -1), row.src);
        EXPECT_EQ(material.GetInt("_DstBlend", -1), row.dst);
        EXPECT_EQ(material.GetInt("_ZWrite", -1), row.zWrite);
        EXPECT_EQ(material.IsKeywordEnabled("_ALPHATEST_ON"), row.alphaTest);
        EXPECT_EQ(material.IsKeywordEnabled("_ALPHABLEND_ON"), row.alphaBlend);
        EXPECT_EQ(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), row.premultiply);
        EXPECT_EQ(material.GetRenderQueue(), row.queue);
    }
}

TEST(MaterialExtensions, AnUnknownModeChangesOnlyTheModeNumber) {
    Material material;
    MaterialExtensions::ChangeRenderMode(material, Mode::Fade);
    // No row matches 7, so the number is stored while the Fade state of the call before stays in
    // place.
    MaterialExtensions::ChangeRenderMode(material, static_cast<Mode>(7));
    EXPECT_EQ(material.GetFloat("_Mode", -1), 7.0f);
    EXPECT_EQ(material.GetTag("RenderType"), "Transparent");
    EXPECT_EQ(material.GetInt("_SrcBlend", -1), 5);
    EXPECT_TRUE(material.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(material.GetRenderQueue(), 3000);
}

} // namespace
} // namespace crowdrig
