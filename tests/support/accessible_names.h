#pragma once

// Every input box of a dialog carries an accessible name: screen readers
// read it, and GUI test robots address the box by it.
#include <QAbstractSlider>
#include <QLineEdit>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

#include "widgets/color_box.h"

namespace zel::testing {

// The input boxes of `dialog`: text boxes, sliders and scroll bars, colour
// boxes.
inline QList<QWidget*> inputBoxes(const QWidget& dialog)
{
    QList<QWidget*> boxes;
    for (QWidget* w : dialog.findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSlider*>(w) || qobject_cast<ColorBox*>(w))
            boxes << w;
    return boxes;
}

// Each input box has a non-empty accessible name that no other box of the
// dialog has; returns the names.
inline QStringList expectAccessibleNames(const QWidget& dialog)
{
    QStringList names;
    QSet<QString> seen;
    const QList<QWidget*> boxes = inputBoxes(dialog);
    EXPECT_FALSE(boxes.isEmpty()) << dialog.objectName().toStdString();
    for (QWidget* box : boxes) {
        const QString name = box->accessibleName();
        EXPECT_FALSE(name.trimmed().isEmpty()) << box->objectName().toStdString() << " has no accessible name";
        EXPECT_FALSE(seen.contains(name)) << box->objectName().toStdString() << " repeats the name "
                                          << name.toStdString();
        seen.insert(name);
        names << name;
    }
    return names;
}

}  // namespace zel::testing
