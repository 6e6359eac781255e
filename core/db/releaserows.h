#pragma once

#include <QList>
#include <QVariant>

// Lets go of rows a table no longer shows. Freeing a few hundred rows of values
// takes longer than showing their replacement, so many rows held nowhere else, let
// go of on the application's thread, are freed on the thread pool when they hold
// only plain values (texts, numbers, dates and lists or maps of them, as a reply is
// read), and sent back to be freed on the application's thread otherwise. Other
// rows are freed here, at once.
void releaseRows(QList<QList<QVariant>> &&rows);

// Whether a value may be freed on another thread than the one it was made on.
bool isPlainValue(const QVariant &value);
