#pragma once

#include <QString>

#include <span>

class HttpTableListModel;
class TableFilterModel;

// How an editor binds its child lists: its updateChildModels declares one row per
// list and binds them all, in order, to the record's new id in one call.
class ChildLists
{
public:
    // One child list of a record. segment null: the list binds itself through its
    // own foreign key; otherwise its path is "<collection>/<id>/<segment>" and its
    // counter tab the segment, unless counterTab names another. filterColumn: the
    // column of its one filter condition (= id); counterTable: the table whose
    // counters it refreshes, when it is not the list's own.
    struct List
    {
        HttpTableListModel *table;
        const char *segment = nullptr;
        const char *counterTab = nullptr;
        const char *filterColumn = nullptr;
        const char *counterTable = nullptr;
    };
    // What an id that can name no record (empty, "abc") does to the lists: they
    // keep the binding they had, or lose their path so that none of them loads.
    enum class Unnamed { Keep, Clear };

    static void bind(const QString &collection, const QString &id, std::span<const List> lists, Unnamed unnamed);
    // A new parentless filter: column = value, joined by AND.
    static TableFilterModel *filterOf(const QString &column, const QString &value);
};
