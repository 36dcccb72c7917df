/*
 * Opens one ERP view with its companion views, turns the described columns into grid and search
 * settings, and shows the result in a modal window. SetFinderView comes first, because it empties
 * the column list and the preset field that AddFinderCol and SetFieldValue then fill; ModVersion
 * must be set before it, since the companions depend on it. PrepareFinder derives the filter and
 * the Find By lists from that description and starts the first fill. Grid and controls live in the
 * Finder, so they can be filled before a window exists. Most steps run in a guard of their own, so
 * one failure is reported and the next step still runs.
 */
#include "Finder.h"

#include "frmRORavado.h"
#include "modGeneral.h"

#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Modal.h"

#include <QLocale>

namespace roravado {
using namespace modGeneral;

namespace {

const QString kFinders = QStringLiteral("Finders");

// Compares whole strings: "52A", an empty release or one not listed here gives false, leaving such
// a view just the sets marked Always or Only52.
bool isFiveReleases(const QString& release) {
    static const QStringList five = {"53A", "54A", "55A", "56A", "60A"};
    return five.contains(release);
}

// Which releases of the view's module a set of companion views is for.
enum class When { Always, Only52, FiveReleases, Only53, From54 };

bool applies(When when, const QString& release) {
    switch (when) {
    case When::Always:
        return true;
    case When::Only52:
        return release == QLatin1String("52A");
    case When::FiveReleases:
        return isFiveReleases(release);
    case When::Only53:
        return release == QLatin1String("53A");
    case When::From54:
        return isFiveReleases(release) && release != QLatin1String("53A");
    }
    return false;
}

// A composition: view `target` gets the list `members`; 0 is the listed view, 1 to 6 the
// companion views, -1 an empty slot.
struct Composition {
    // Member order matters, as compose receives the list slot by slot: {0, {1, -1, -1}} hands the
    // listed view its first companion followed by two null pointers.
    int target;
    QList<int> members;
};

// Compositions refer to companions by position, counted from 1, so reordering or inserting an id
// means renumbering them. Sets that share a view id must cover different releases, because
// openCompanions stops at the first match.
struct CompanionSet {
    QString viewId;
    When when;
    QStringList companions;
    QList<Composition> compositions;
};

// Each listed view with the views that work beside it, by the release of its module.
const QList<CompanionSet>& companionSets() {
    static const QList<Composition> pair = {{0, {1}}, {1, {0}}};
    static const QList<CompanionSet> sets = {
        {"AR0016", When::Always, {"AR0017"}, pair},
        {"AR0023", When::FiveReleases, {"AR0412"}, pair},
        {"AR0024", When::FiveReleases, {"AR0400"}, pair},
        {"AR0025", When::FiveReleases, {"AR0410"}, pair},
        {"AR0500", When::FiveReleases, {"AR0501"}, pair},
        {"CS0012", When::Always, {"CS0011"}, pair},
        {"IC0210", When::Always, {"IC0220"}, {{0, {1, -1, -1}}, {1, {0, -1, -1}}}},
        {"IC0310",
         When::Only52,
         {"IC0750", "IC0330"},
         {{0, {1, 2, -1, -1, -1, -1, -1}}, {1, {0}}, {2, {0, -1, -1}}}},
        {"IC0310",
         When::Only53,
         {"IC0750", "IC0330", "IC0340", "IC0320"},
         {{0, {1, 2, 3, 4, -1, -1, -1, -1}}, {1, {0}}, {2, {0, -1, -1}}, {3, {0, -1, 1}}}},
        {"IC0310",
         When::From54,
         {"IC0750", "IC0330", "IC0340", "IC0320"},
         {{0, {1, 2, -1, -1, -1, -1, -1, -1, -1}}, {1, {0}}, {2, {0, -1, -1}}, {3, {0, -1, 1}}}},
        {"IC0377", When::FiveReleases, {"IC0378"}, pair},
        {"IC0390", When::Always, {"IC0395"}, {{0, {1}}, {1, {0, -1, -1}}}},
        {"OE0440", When::Only52, {"OE0460"}, pair},
        {"OE0440", When::FiveReleases, {"OE0460", "OE0450"}, {{0, {1, 2}}, {1, {0}}, {2, {0}}}},
        {"OE0470", When::FiveReleases, {"OE0475"}, pair},
        {"OE0420",
         When::Only52,
         {"OE0400", "OE0660", "OE0160", "OE0720", "OE0427"},
         {{0, {1, 2, 3, 4, 5, -1}},
          {1, {0, -1}},
          {2, {0, -1}},
          {3, {0, -1}},
          {4, {0, -1}},
          {5, {0}}}},
        {"OE0420",
         When::FiveReleases,
         {"OE0400", "OE0660", "OE0160", "OE0720", "OE0427", "OE0422"},
         {{0, {1, 2, 3, 4, 5, 6}},
          {1, {0, -1, -1, -1}},
          {2, {0}},
          {3, {0}},
          {4, {0}},
          {5, {0}},
          {6, {0}}}},
        {"TX0001", When::Always, {"TX0002"}, pair},
        {"TX0002", When::Always, {"TX0001"}, pair},
    };
    return sets;
}

[[noreturn]] void invalidProperty() {
    throw runtime::Error::standard(runtime::errInvalidPropertyValue);
}

// A list position the list has; else the list keeps its choice and the step fails.
void choose(int& index, const QStringList& list, int position) {
    if (position < 0 || position >= list.size()) invalidProperty();
    index = position;
}

// A missing setting reads as 0, which leaves an option switched off or picks a list's first entry.
double settingNumber(const QString& key) {
    return runtime::toNumber(settings::getSetting(g_strRegistry, kFinders, key, "0"));
}

// PrepareFinder's report of a failing step: the general box with the step's marker, then the
// ERP's messages when it left any.
template <class F> void prepareStep(const QString& marker, F&& body) {
    // Swallows the exception once it is reported, so PrepareFinder carries on with its next step.
    // The ERP box follows only when the global session exists and holds messages.
    static const QString procedure = QStringLiteral("clsFinder.PrepareFinder");
    try {
        body();
    } catch (...) {
        const FailureText f = describeFailure(std::current_exception());
        ErrorMessenger(f.number, f.description, marker, procedure);
        if (g_objSession && !g_objSession->errors().isEmpty())
            ErrorACCPAC(f.number, f.description, procedure);
    }
}

} // namespace

Finder::Finder() = default;

// Defined here, where the window's type is complete, as the unique_ptr member needs. Clearing
// first releases the companion views ahead of the window, which member order alone would destroy
// before them.
Finder::~Finder() {
    m_companions.clear();
}

frmRORavado& Finder::myFinderForm() {
    if (!m_form) m_form = std::make_unique<frmRORavado>(*this);
    return *m_form;
}

// The pointers are borrowed: they end with the Finder or with the next SetFinderView.
QList<erp::View*> Finder::companionViews() const {
    QList<erp::View*> views;
    for (const auto& v : m_companions)
        views.append(v.get());
    return views;
}

// Resets what belonged to an earlier view before taking the new one. One blank column remains, so
// column 0 exists even before AddFinderCol. Opening companions and setting the order are guarded
// apart, so a failure in one doesn't stop the other.
void Finder::SetFinderView(erp::Session& sess, erp::View& View, const QString& maxValue,
                           int viewOrder) {
    static const QString procedure = QStringLiteral("clsFinder.SetFinderView");
    m_session = &sess;
    m_cols.assign(1, FinderColumn{});
    m_presetFieldName.clear();
    m_presetFieldValue = QVariant();
    m_view = &View;
    m_companions.clear();
    guardErp(procedure, [&] { openCompanions(View.viewId()); });
    guardErp(procedure, [&] { m_view->order(viewOrder); });
    // Kept although the view refused it: every browse sets it again and tells it.
    m_viewOrder = viewOrder;
    m_maxKeyValue = maxValue;
}

// Applies the first set that fits both view and release, then returns. IC0310 with ModVersion
// "53A" skips the Only52 set and takes Only53, opening four companions; with an unlisted release
// it opens none.
void Finder::openCompanions(const QString& viewId) {
    static const QString procedure = QStringLiteral("clsFinder.SetFinderView");
    for (const CompanionSet& set : companionSets()) {
        if (set.viewId != viewId || !applies(set.when, ModVersion)) continue;
        for (const QString& id : set.companions) {
            // The slot is added before the open, so a companion that fails leaves a null entry and
            // those after it keep their numbers.
            m_companions.emplace_back();
            guardErp(procedure, [&] { m_companions.back() = m_session->openView(id, id.left(2)); });
        }
        auto slot = [&](int n) -> erp::View* {
            return n == 0 ? m_view : n > 0 ? m_companions.at(n - 1).get() : nullptr;
        };
        for (const Composition& c : set.compositions) {
            guardErp(procedure, [&] {
                erp::View* target = slot(c.target);
                // A target that didn't open can't be composed. The guard around each composition
                // lets the remaining ones go ahead.
                if (!target) throw runtime::Error::standard(runtime::errObjectNotSet);
                QList<erp::View*> list;
                for (int n : c.members)
                    list.append(slot(n));
                target->compose(list);
            });
        }
        return;
    }
}

// Holds a single pair: a second call replaces the first, and the name isn't checked here.
void Finder::SetFieldValue(const QString& Name, const QVariant& value) {
    m_presetFieldName = Name;
    m_presetFieldValue = value;
}

// Grows the list up to ColNum, and reusing a number overwrites that column. Adding column 3 to a
// fresh list makes four entries; 1 and 2 stay blank until set, and PrepareFinder reports a blank
// one it reaches.
void Finder::AddFinderCol(const QString& fieldname, int ColNum, long ColWidth, int Alignment) {
    guardErp(QStringLiteral("clsFinder.AddFinderCol"), [&] {
        if (ColNum < 0) throw runtime::Error::standard(runtime::errSubscript);
        if (size_t(ColNum) >= m_cols.size()) m_cols.resize(size_t(ColNum) + 1);
        m_cols[size_t(ColNum)] = FinderColumn{fieldname, ColWidth, Alignment};
    });
}

// The order of steps matters: the Find By lists must be built before a position in them can be
// chosen, and the filter and controls are ready before the fill.
void Finder::PrepareFinder(const QString& textboxStartingValue, int ColNumOfOrderKey) {
    prepareStep(QStringLiteral("Prepare start"), [&] {
        m_firstRowKey.clear();
        m_topKey.clear();
        m_lastRowKey.clear();
        m_bottomKey.clear();
        if (m_form) m_form->clearScrollFlags();
        m_orderKeyCol = ColNumOfOrderKey;
        const bool prepare = !FinderPrepare.trimmed().isEmpty();
        const bool seed = !FinderSeedPrepare.trimmed().isEmpty();
        if (prepare && seed)
            m_fixedFilter = FinderPrepare + QStringLiteral(" AND ") + FinderSeedPrepare;
        else if (prepare)
            m_fixedFilter = FinderPrepare;
        else if (seed)
            m_fixedFilter = FinderSeedPrepare;
    });
    prepareStep(QStringLiteral("spot 2"), [&] {
        m_controls.searchText.clear();
        m_controls.findEnabled = true;
        m_controls.findByNames.clear();
        m_controls.findByDescs.clear();
        m_controls.findByIndex = -1;
    });
    const QString spot3 = QStringLiteral("spot 3");
    prepareStep(spot3, [&] { m_grid.setCols(int(m_cols.size())); });
    // A column that fails is told and the next one still offered.
    for (size_t i = SkipFirst ? 1 : 0; i < m_cols.size(); ++i) {
        prepareStep(spot3, [&] {
            if (m_cols[i].FieldName.trimmed().isEmpty())
                throw runtime::Error(runtime::errInvalidCall,
                                     QStringLiteral("Grid column %1 shows no field").arg(i));
            const erp::Field& f = field(m_cols[i].FieldName);
            // Only text fields can be searched, so a Find By position isn't a grid column number.
            // With text, number and text columns, position 1 is grid column 2. Names and
            // descriptions are appended together to keep one index valid for both.
            if (f.type != erp::FieldType::Text) return;
            m_controls.findByNames.append(f.name);
            m_controls.findByDescs.append(f.description);
        });
    }
    const QString spot4 = QStringLiteral("spot 4");
    prepareStep(spot4, [&] { choose(m_controls.findByIndex, m_controls.findByNames, 0); });
    prepareStep(spot4, [&] {
        // The filter is upper-cased first, so "Customer like" matches too. It preselects the third
        // Find By entry; with fewer than three, the step is reported and entry 0 from the step
        // before stays chosen.
        const bool customerSeed = m_fixedFilter.toUpper().contains(QLatin1String("CUSTOMER LIKE"));
        choose(m_controls.findByIndex, m_controls.findByDescs, customerSeed ? 2 : 0);
    });
    prepareStep(spot4, [&] {
        m_controls.conditions = {QStringLiteral("Starts with"), QStringLiteral("Contains")};
        m_controls.conditionIndex = 0;
    });
    const QString spot5 = QStringLiteral("spot 5");
    switch (FinderDefault) {
    case 1:
        m_controls.searchText = FinderSeed;
        break;
    case 2:
        prepareStep(spot5, [&] { choose(m_controls.findByIndex, m_controls.findByDescs, 3); });
        // Set outside the guarded step, so "Contains" and the seed apply even when there is no
        // fourth Find By entry.
        m_controls.conditionIndex = 1;
        m_controls.searchText = FinderSeed;
        break;
    default:
        // Saved choices count only for the item finder and only when "Settings" is 1. The field
        // and the condition are restored separately, so a stored position beyond one list doesn't
        // lose the other.
        prepareStep(spot5, [&] {
            if (settingNumber(QStringLiteral("Settings")) != 1 || !g_bolItemFinder) return;
            choose(m_controls.findByIndex, m_controls.findByDescs,
                   int(settingNumber(QStringLiteral("BoxDescAPItem"))));
        });
        prepareStep(spot5, [&] {
            if (settingNumber(QStringLiteral("Settings")) != 1 || !g_bolItemFinder) return;
            choose(m_controls.conditionIndex, m_controls.conditions,
                   int(settingNumber(QStringLiteral("BoxCondAPItem"))));
        });
        break;
    }
    prepareStep(QStringLiteral("spot 6"), [&] {
        if (!textboxStartingValue.isEmpty())
            StartFinderWith(m_fixedFilter, textboxStartingValue);
        else
            FillFinderGrid(m_fixedFilter);
    });
    // The seed condition went into the opening fill; from here the member holds the kind's own
    // condition alone.
    m_fixedFilter = FinderPrepare;
}

// Blocks until the window closes, then destroys it, so a later call builds a new one. The chosen
// texts survive because they are members of the Finder, not of the window.
void Finder::ShowFinder() {
    static const QString procedure = QStringLiteral("clsFinder.ShowFinder");
    guardErp(procedure, [&] {
        frmRORavado& form = myFinderForm();
        form.setWindowTitle(FinderCaption);
        if (runtime::toBool(settings::getSetting(g_strRegistry, kFinders,
                                                 QStringLiteral("FinderMax"), "False")))
            form.setWindowState(form.windowState() | Qt::WindowMaximized);
        form.setButtonLook(g_bolWinXP);
        ui::showModal(form);
    });
    // A guard of its own, so the session's messages are cleared even if showing the window failed.
    guardErp(procedure, [&] {
        if (m_session) m_session->errors().clear();
    });
    m_form.reset();
}

// Gives the text of the first entry with this value, or an empty string when none matches or the
// field lookup fails.
QString Finder::Pickup_Presentation_String(const FinderColumn& column, long long value) const {
    QString text;
    guardErp(QStringLiteral("clsFinder.Pickup_Presentation_String"), [&] {
        for (const erp::PresentationEntry& entry : field(column.FieldName).presentation) {
            if (entry.value != value) continue;
            text = entry.text;
            return;
        }
    });
    return text;
}

// Reads the column from the view's current record. Unlike the lookup above, a missing field or
// failed read here goes on to the caller. An invalid date shows as blank.
QString Finder::Pickup_Field_String(const FinderColumn& column) const {
    if (column.FieldName.trimmed().isEmpty()) return QString();
    const erp::Field& f = field(column.FieldName);
    const QVariant value = m_view->get(f.name);
    QString text;
    if (f.presentationType == erp::kPresentationList) {
        // The list is keyed by type: a Bool picks entry 0 or 1 by position, while a Text value is
        // looked up by its first character's code, so "A" searches for 65 and an empty text for 0.
        if (f.type == erp::FieldType::Bool) {
            const int entry = runtime::toBool(value) ? 1 : 0;
            if (entry >= f.presentation.size()) invalidProperty();
            text = f.presentation.at(entry).text;
        } else if (f.type == erp::FieldType::Text) {
            const QString s = runtime::toText(value);
            text = Pickup_Presentation_String(column, s.isEmpty() ? 0 : s.at(0).unicode());
        } else {
            text = Pickup_Presentation_String(column, runtime::toLong(value));
        }
    } else if (f.type == erp::FieldType::Date) {
        const QDate date = value.toDate();
        text = date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
    } else {
        text = runtime::toText(value);
    }
    return text.trimmed();
}

const erp::Field& Finder::field(const QString& name) const {
    if (!m_view) throw runtime::Error::standard(runtime::errObjectNotSet);
    const int index = m_view->fieldIndex(name);
    if (index < 0) {
        // The finder's own failures go through the session's error list, as the ERP's do.
        const QString text = QStringLiteral("The view %1 has no field \"%2\".")
                                 .arg(m_view->viewId(), name.trimmed());
        if (m_session) m_session->errors().add(erp::priError, text);
        throw erp::Error(erp::errViewFailed, text);
    }
    return m_view->field(index);
}

// Adds the blank row before removing the old ones, so the header is never left alone. With a
// header and three rows, before is 4: the blank makes five, three removals leave the header and
// the blank.
void Finder::ClearFinderGrid() {
    const int before = m_grid.Rows();
    m_grid.AddItem(QString());
    for (int i = 0; i < before - 1; ++i)
        m_grid.RemoveItem(1);
}

void Finder::SetupFinderGrid() {
    ClearFinderGrid();
    m_grid.setCols(int(m_cols.size()));
    long total = 0;
    for (size_t i = 0; i < m_cols.size(); ++i) {
        const FinderColumn& c = m_cols[i];
        const QString header =
            c.FieldName.trimmed().isEmpty() ? QString() : field(c.FieldName).description;
        m_grid.setTextMatrix(0, int(i), header.trimmed());
        m_grid.setColWidth(int(i), c.ColWidth);
        m_grid.setColAlignment(int(i), c.Alignment);
        total += m_grid.ColWidth(int(i));
    }
    // Columns that exactly fill the width already count as needing the bar; a single column never
    // does. The bar costs one row and 240 twips: a batch of 11 shows 10, and a height of 3000
    // leaves 2760 for the scroll bar.
    const bool horizontalBar = m_grid.widthTwips <= total && m_cols.size() > 1;
    m_visibleRows = horizontalBar ? m_batchSize - 1 : m_batchSize;
    m_controls.scrollBarHeight = horizontalBar ? m_grid.heightTwips - 240 : m_grid.heightTwips;
    // Row 1 exists because ClearFinderGrid left a blank one.
    m_grid.selectRow(1);
}

// Does nothing while no window exists, so fills can run without one.
void Finder::updateScroll() {
    if (m_form) m_form->updateScroll();
}

} // namespace roravado
