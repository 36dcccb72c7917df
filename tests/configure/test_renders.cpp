// Renders every window of the configuration library offscreen to PNG files under the build
// folder, so their look can be judged without a display.
#include "ConfigureFixture.h"

#include "configure/frmDefaults.h"
#include "configure/frmInfo.h"
#include "configure/frmMap.h"
#include "configure/frmOption.h"
#include "configure/frmQuota.h"
#include "configure/frmRange.h"
#include "configure/frmTerritory.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QDir>
#include <functional>

namespace {

class RenderTest : public bvtest::ConfigureTest {
protected:
    // Shows the window, saves its picture and tells whether a picture was made.
    bool render(QWidget& w, const QString& name) {
        const QString folder = QStringLiteral(BV_RENDER_DIR);
        QDir().mkpath(folder);
        w.show();
        QApplication::processEvents();
        const QImage picture = w.grab().toImage();
        return !picture.isNull() && picture.width() > 100 &&
               picture.save(folder + '/' + bvtest::engineName(engine()) + '-' + name + ".png");
    }
};

TEST_P(RenderTest, EveryWindowRendersToAPicture) {
    ui::ScriptedResponder responder;
    for (int frame = 0; frame < configure::kFrameCount; ++frame) {
        configure::frmDefaults w(context(), configure::WhichFrame(frame), true, false);
        w.Form_Load();
        EXPECT_TRUE(render(w, QStringLiteral("frmDefaults-%1").arg(frame))) << frame;
    }
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> windows[] = {
        {"frmOption",
         [&] {
             return std::make_unique<configure::frmOption>(context(), configure::eQuoteStatus);
         }},
        {"frmRange", [&] { return std::make_unique<configure::frmRange>(context(), 0); }},
        {"frmTerritory", [&] { return std::make_unique<configure::frmTerritory>(context()); }},
        {"frmInfo", [&] { return std::make_unique<configure::frmInfo>(context(), "1100"); }},
        {"frmQuota", [&] { return std::make_unique<configure::frmQuota>(context(), "1100"); }},
    };
    responder.answer(ui::vbOK); // no territory users yet
    responder.answer(ui::vbOK); // no quota for the customer yet
    for (const auto& [name, make] : windows) {
        std::unique_ptr<QWidget> w = make();
        EXPECT_TRUE(render(*w, name)) << name;
    }
    responder.answer(ui::vbOK); // no items mapped yet
    configure::frmMap map(context(), "1100");
    EXPECT_TRUE(render(map, "frmMap"));
}

BV_INSTANTIATE_ENGINES(RenderTest);

} // namespace
