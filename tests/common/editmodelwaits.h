#pragma once

#include "gui/models/edit/editmodel.h"

#include <QCoreApplication>
#include <QSignalSpy>

// Loads the editor and waits until the load has settled.
inline bool loadAndSettle(EditModel &editor, const QString &id)
{
    QSignalSpy loaded(&editor, &EditModel::loaded);
    editor.load(id);
    if (loaded.isEmpty() && !loaded.wait(10000))
        return false;
    // The load completes on a later pass of the event loop.
    for (int pass = 0; pass < 100 && editor.loading(); ++pass)
        QCoreApplication::processEvents();
    return !editor.loading();
}

// Saves the editor and waits for its answer; false when none came.
inline bool saveAndWait(EditModel &editor, bool *success)
{
    QSignalSpy saved(&editor, &EditModel::saved);
    editor.save();
    if (saved.isEmpty() && !saved.wait(10000))
        return false;
    *success = saved.constFirst().constFirst().toBool();
    return true;
}
