#pragma once
#include <QCheckBox>
#include <QRadioButton>
#include <QStyleOptionButton>

// Check boxes and option buttons whose long texts wrap onto further lines within their width,
// as the settings windows' explanations need; a layout gives them the height their lines take.
namespace ui {

namespace detail {
struct ButtonKind;
extern const ButtonKind checkKind, radioKind;
int wrappedHeight(const QAbstractButton& button, const ButtonKind& kind, int width);
QSize wrappedHint(const QAbstractButton& button, const ButtonKind& kind);
QSize wrappedMinimum(const QAbstractButton& button, const ButtonKind& kind);
void paintWrapped(QAbstractButton& button, const ButtonKind& kind, QStyleOptionButton& option);
} // namespace detail

template <class Base, const detail::ButtonKind& Kind> class WrappingButton : public Base {
public:
    explicit WrappingButton(const QString& text, QWidget* parent = nullptr) : Base(text, parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        this->setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return detail::wrappedHeight(*this, Kind, width);
    }
    QSize sizeHint() const override { return detail::wrappedHint(*this, Kind); }
    QSize minimumSizeHint() const override { return detail::wrappedMinimum(*this, Kind); }

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionButton option;
        this->initStyleOption(&option);
        detail::paintWrapped(*this, Kind, option);
    }
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

using WrappingCheckBox = WrappingButton<QCheckBox, detail::checkKind>;
using WrappingRadioButton = WrappingButton<QRadioButton, detail::radioKind>;

} // namespace ui
