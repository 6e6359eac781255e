#pragma once

#include <QString>

class EditModel;

// The PDF document of a saved settlement ("settlements/<id>/file") for the editors
// that show it: the record's own, and the settlements tabs of its payees.
namespace SettlementDocument {

// Fetches the document of the settlement whose id is the path segment `segment`
// and hands it to the editor's viewer (showFile, under `fileName`), or its error
// to error(); the editor's view is enabled again either way.
void show(EditModel *editor, const QString &segment, const QString &fileName);

} // namespace SettlementDocument
