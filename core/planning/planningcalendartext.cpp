#include "core/planning/planningcalendartext.h"

#include "core/network/listreplyreader.h"
#include "core/planning/planningcalendarreader.h"

#include <atomic>
#include <mutex>

struct PlanningCalendarText::State
{
    QByteArray bytes;
    qsizetype begin = 0;
    qsizetype size = 0;
    std::once_flag once;
    std::atomic<bool> read = false;
    QList<PlanningCalendarItem> items;
};

PlanningCalendarText::PlanningCalendarText(const QByteArray &bytes, QByteArrayView json)
    : m_state(std::make_shared<State>())
{
    m_state->bytes = bytes;
    m_state->begin = json.data() - bytes.constData();
    m_state->size = json.size();
    Q_ASSERT(m_state->begin >= 0 && m_state->begin + m_state->size <= bytes.size());
}

QByteArrayView PlanningCalendarText::json() const
{
    if (!m_state)
        return {};
    return QByteArrayView(m_state->bytes.constData() + m_state->begin, m_state->size);
}

const QList<PlanningCalendarItem> &PlanningCalendarText::items() const
{
    static const QList<PlanningCalendarItem> none;
    if (!m_state)
        return none;
    State &state = *m_state;
    std::call_once(state.once, [&state, this] {
        // The page passed over the text unchecked: plain JSON is read from its
        // bytes (the reader keeps views of them, which outlive it here), anything
        // else (escapes, keys twice, no JSON at all) through its document.
        PlanningCalendarReader reader;
        if (!ListReplyReader::isPlainJson(json()) || !reader.read(json(), state.items))
            state.items = PlanningCalendarReader::itemsOf(json());
        state.read = true;
    });
    return state.items;
}

bool PlanningCalendarText::isRead() const
{
    return m_state && m_state->read;
}

void PlanningCalendarText::registerMetaType()
{
    static std::once_flag once;
    std::call_once(once, [] {
        PlanningCalendarItem::registerMetaTypes();
        qRegisterMetaType<PlanningCalendarText>("PlanningCalendarText");
        QMetaType::registerConverter<PlanningCalendarText, QList<PlanningCalendarItem>>(
            [](const PlanningCalendarText &text) { return text.items(); });
    });
}
