// The inspector open on glyph files drawn as character art: a folder of the
// test's own with the program's settings beside it, files written from art
// as 24-bit bitmaps, a rewrite waited for on the inspector's own signal,
// and a picture read back as art at one letter a source pixel.
#pragma once

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "app/inspector/Inspector.h"
#include "app/inspector/InspectorLink.h"
#include "app/test_support.h"
#include "support/box_recorder.h"
#include "support/glyph_art.h"

namespace inspected_art {

// The legend's letters and magenta for a key colour.
inline const glyph_art::Legend& legend()
{
    static const glyph_art::Legend colours = glyph_art::legend({{'m', 0xFF00FF}});
    return colours;
}

inline pixmoor::Bitmap art(const std::vector<std::string>& rows)
{
    return glyph_art::art(legend(), rows);
}

// The art as a 24-bit bitmap file.
inline std::vector<std::uint8_t> file(const std::vector<std::string>& rows)
{
    const pixmoor::Bitmap b = art(rows);
    bmp::Picture p{b.width, b.height, {}, {}};
    for (pixmoor::Rgb c : b.pixels) {
        std::size_t i = 0;
        while (i < p.palette.size() && p.palette[i] != c)
            ++i;
        if (i == p.palette.size())
            p.palette.push_back(c);
        p.index.push_back(std::uint8_t(i));
    }
    return bmp::encode(p, bmp::Format::Bits24).bytes;
}

// What `image` shows of a picture of width x height source pixels drawn
// `scale` times enlarged from `origin`: the middle of each square, as art.
inline std::string shownArt(const QImage& image, QPoint origin, int width, int height, int scale,
                            const glyph_art::Legend& colours = legend())
{
    return glyph_art::picture(colours, width, height, [&](int x, int y) {
        return std::optional<pixmoor::Rgb>(image.pixel(origin + QPoint(x * scale + scale / 2, y * scale + scale / 2)) &
                                           0xFFFFFF);
    });
}

class InspectedArtTest : public testing_support::ShownProgramTest {
protected:
    // The folder shown with "Auto", and cell `cell` inspected.
    TInspector* inspectCell(int cell = 1)
    {
        maindlg->ComboBox2->setItemIndex(0);  // "Auto"
        CurrentDir = folder.dir();
        maindlg->ReadGlyphNames();
        maindlg->CurrentPage = 1;
        runHandler([] { maindlg->ShowPage(); });
        InspectCell(*maindlg, cell);
        TInspector* inspector = InspectorOf(*maindlg);
        EXPECT_NE(inspector, nullptr);
        if (inspector) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(inspector));
        }
        return inspector;
    }

    // Writes `bytes` over the inspected file in place and waits on the
    // inspector's signal until `shown` holds.
    static bool rewrite(TInspector* inspector, const std::vector<std::uint8_t>& bytes,
                        const std::function<bool()>& shown)
    {
        QSignalSpy refreshed(inspector, &TInspector::refreshed);
        testing_support::writeBytes(inspector->path(), bytes);
        for (int tries = 0; tries < 20 && !shown(); ++tries)
            if (!refreshed.wait(2000))
                break;
        return shown();
    }

    static std::string fact(const TInspector* inspector, const std::string& name)
    {
        for (const auto& [key, value] : inspector->factLines())
            if (key == name)
                return value;
        return "<none>";
    }

    testing_support::Folder appFolder;
    testing_support::ExecutableIn executable{appFolder};
    testing_support::Folder folder;
    BoxRecorder boxes;
};

}  // namespace inspected_art
