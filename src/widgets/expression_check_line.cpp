#include "widgets/expression_check_line.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextCharFormat>

#include "engine/conic_equation.h"
#include "engine/curve_input.h"
#include "engine/normaliser.h"

namespace zel {

namespace {

// The position in a QString (UTF-16) of its `k`-th character.
int utf16Position(const QString& s, int k)
{
    int i = 0;
    for (; i < s.size() && k > 0; --k) i += s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
    return i;
}

}  // namespace

ExpressionCheckLine::ExpressionCheckLine(QLineEdit* box, QWidget* parent) : QLabel(parent), box_(box)
{
    setObjectName(QStringLiteral("lblCheck"));
    setAccessibleName(QStringLiteral("表达式说明"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The dialog keeps its width whatever the line says.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumHeight(2 * fontMetrics().lineSpacing());
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(box_, &QLineEdit::textChanged, this, &ExpressionCheckLine::recheck);
    recheck();
}

void ExpressionCheckLine::recheck()
{
    const QString typed = box_->text();
    // Blanks around the text are skipped by the normaliser itself, so its
    // places are places in the box.
    const NormalisedFunction n = normaliseExpression(typed.toLower().toStdString(), 1.0f);
    QPalette p = palette();
    if (n.accepted) {
        // A derivative is shown as the function it comes to.
        explain(QStringLiteral("y = ") + QString::fromStdString(n.derived.empty() ? n.display : n.derived));
        p.setColor(QPalette::WindowText, box_->palette().color(QPalette::Text));
        mark(0, 0);
    } else if (n.refusal.reason == RefusalReason::Empty) {
        explain(QString());
        mark(0, 0);
    } else if (looksLikeCurveInput(typed.toStdString())) {
        // The curve forms: the kind and its reading, or why it does not read.
        const CurveReading reading = readCurve(typed.toStdString(), 1.0f);
        QString text = QString::fromStdString(reading.ok ? reading.explanation() : reading.problem);
        bool ok = reading.ok;
        // An equation that is an ellipse, hyperbola or parabola is named so.
        if (const auto conic = recogniseConic(reading)) text = QString::fromStdString(conicDescription(*conic));
        if (ok && reading.kind == CurveKind::Function) {
            const NormalisedFunction f = normaliseExpression(reading.functionText, 1.0f);
            ok = f.accepted;
            text = f.accepted ? QStringLiteral("y = ") + QString::fromStdString(f.display)
                              : QString::fromStdString(refusalText(f.refusal));
        }
        explain(text);
        p.setColor(QPalette::WindowText, ok ? box_->palette().color(QPalette::Text) : QColor(176, 0, 0));
        mark(0, 0);
    } else {
        explain(QString::fromStdString(refusalText(n.refusal)));
        p.setColor(QPalette::WindowText, QColor(176, 0, 0));
        const int start = utf16Position(typed, n.refusal.begin);
        mark(start, utf16Position(typed, n.refusal.end) - start);
    }
    setPalette(p);
}

void ExpressionCheckLine::explain(const QString& text)
{
    setText(text);
    // A screen reader knows the line by its name and reads what it says as
    // its description; every change of it is announced.
    if (accessibleDescription() == text) return;
    setAccessibleDescription(text);
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    emit explanationChanged(text);
}

void ExpressionCheckLine::mark(int start, int length)
{
    markedStart_ = start;
    markedLength_ = length;
    // The box underlines a part of its text through the formats of an input
    // method event with nothing being composed; sent once the box has
    // finished the change that led here (an input method's own event
    // included).
    QMetaObject::invokeMethod(this, &ExpressionCheckLine::applyMark, Qt::QueuedConnection);
}

void ExpressionCheckLine::applyMark()
{
    QList<QInputMethodEvent::Attribute> formats;
    if (markedLength_ > 0 && markedStart_ + markedLength_ <= box_->text().size()) {
        QTextCharFormat f;
        f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        f.setUnderlineColor(QColor(220, 0, 0));
        f.setBackground(QColor(255, 224, 224));
        formats.append(QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat,
                                                    markedStart_ - box_->cursorPosition(), markedLength_, f));
    }
    QInputMethodEvent event(QString(), formats);
    QCoreApplication::sendEvent(box_, &event);
}

}  // namespace zel
