/*
 * Plays a scanner from data held in memory. The backend lists and opens the devices in a shared
 * state object, and each successful open gives a handle its own copy of the device. From there
 * start() picks the next page and read() deals out its bytes in pieces, ending with the page's own
 * status. Backend and handles record their lifetime, opens and accepted settings in that state
 * under one mutex, so the record can still be read after they are destroyed.
 */
#include "fakescanbackend.h"

#include <QMutexLocker>

#include <cstring>

namespace {

// Pages are consumed from the handle's own device copy, so opening the same device again starts
// from its full page list.
class FakeHandle : public ScanHandle
{
public:
    FakeHandle(std::shared_ptr<FakeScanState> state, FakeDevice device)
        : m_state(std::move(state))
        , m_device(std::move(device))
    {
        QMutexLocker locker(&m_state->lock);
        ++m_state->handles;
    }

    ~FakeHandle() override
    {
        QMutexLocker locker(&m_state->lock);
        --m_state->handles;
    }

    bool hasOption(const QByteArray &name) const override
    {
        if (name == "source")
            return m_device.hasSourceOption;
        if (name == "duplex")
            return m_device.hasDuplexOption;
        return name == "mode" || name == "resolution" || name == "tl-x" || name == "tl-y" || name == "br-x"
               || name == "br-y";
    }

    QStringList optionChoices(const QByteArray &name) const override
    {
        if (name == "source" && m_device.hasSourceOption)
            return m_device.sources;
        if (name == "mode")
            return m_device.modes;
        return {};
    }

    // Only accepted values reach the log; an unknown option, a refused one or an unlisted source
    // or mode returns Invalid and leaves no entry.
    ScanStatus setOption(const QByteArray &name, const QVariant &value) override
    {
        if (!hasOption(name) || m_device.refused.contains(name))
            return ScanStatus::Invalid;
        if ((name == "source" && !m_device.sources.contains(value.toString()))
            || (name == "mode" && !m_device.modes.contains(value.toString())))
            return ScanStatus::Invalid;
        // Doubles are logged with two fixed decimals, so 215.9 becomes "215.90" and log entries
        // can be compared as exact text.
        QString text = value.toString();
        if (value.typeId() == QMetaType::Double)
            text = QString::number(value.toDouble(), 'f', 2);
        QMutexLocker locker(&m_state->lock);
        m_state->settingsLog.append(QString::fromLatin1(name) + QLatin1Char('=') + text);
        return ScanStatus::Good;
    }

    ScanStatus start() override
    {
        m_cancelled = false;
        if (m_device.pages.isEmpty())
            return ScanStatus::NoDocs;
        // The page is used up even when its startStatus is a failure, so the following start()
        // moves on to the next one.
        m_page = m_device.pages.takeFirst();
        m_offset = 0;
        return m_page.startStatus;
    }

    ScanStatus parameters(ScanFrame *frame) override
    {
        *frame = m_page.frame;
        return ScanStatus::Good;
    }

    ScanStatus read(char *data, int maxLength, int *length) override
    {
        *length = 0;
        if (m_page.block) {
            // The wait releases the mutex while it sleeps, which lets cancel() take it. The loop
            // rechecks the flag because wakeAll() also wakes reads on other handles sharing this
            // state.
            QMutexLocker locker(&m_state->lock);
            while (!m_cancelled)
                m_state->wake.wait(&m_state->lock);
            return ScanStatus::Cancelled;
        }
        // Good with a length of zero: the caller sees neither data nor an end.
        if (m_page.stall)
            return ScanStatus::Good;
        // With 20000 bytes and a large buffer, reads give 7777, 7777 and 4446 bytes, and the
        // fourth returns readStatus.
        if (m_offset >= m_page.bytes.size())
            return m_page.readStatus;
        // Pieces of an odd size, so lines do not line up with reads.
        const int piece = int(qMin<qsizetype>(qMin(maxLength, 7777), m_page.bytes.size() - m_offset));
        memcpy(data, m_page.bytes.constData() + m_offset, size_t(piece));
        m_offset += piece;
        *length = piece;
        return ScanStatus::Good;
    }

    void cancel() override
    {
        QMutexLocker locker(&m_state->lock);
        m_cancelled = true;
        m_state->wake.wakeAll();
    }

private:
    std::shared_ptr<FakeScanState> m_state;
    FakeDevice m_device;
    FakePage m_page;
    qsizetype m_offset = 0;
    bool m_cancelled = false; // under the state's lock while a read waits
};

} // namespace

// Rows are packed without padding: 100 pixels by 50 lines in Rgb gives 300 bytes per line and
// 15000 in total.
FakePage FakePage::filled(int width, int lines, ScanFrame::Format format, uchar value)
{
    FakePage page;
    const int channels = format == ScanFrame::Rgb ? 3 : 1;
    page.frame.format = format;
    page.frame.pixelsPerLine = width;
    page.frame.bytesPerLine = width * channels;
    page.frame.lines = lines;
    page.frame.depth = 8;
    page.bytes = QByteArray(qsizetype(width) * channels * lines, char(value));
    return page;
}

QStringList FakeScanState::settings() const
{
    QMutexLocker locker(&lock);
    return settingsLog;
}

QStringList FakeScanState::opened() const
{
    QMutexLocker locker(&lock);
    return openedLog;
}

bool FakeScanState::backendAlive() const
{
    QMutexLocker locker(&lock);
    return alive;
}

int FakeScanState::openHandles() const
{
    QMutexLocker locker(&lock);
    return handles;
}

FakeScanBackend::FakeScanBackend(std::shared_ptr<FakeScanState> state)
    : m_state(std::move(state))
{
    QMutexLocker locker(&m_state->lock);
    m_state->alive = true;
}

FakeScanBackend::~FakeScanBackend()
{
    QMutexLocker locker(&m_state->lock);
    m_state->alive = false;
}

ScanStatus FakeScanBackend::init()
{
    return m_state->initStatus;
}

void FakeScanBackend::exit() {}

QList<ScanDeviceEntry> FakeScanBackend::localDevices()
{
    QList<ScanDeviceEntry> entries;
    for (const FakeDevice &device : m_state->devices)
        entries.append(device.entry);
    return entries;
}

std::unique_ptr<ScanHandle> FakeScanBackend::open(const QString &name, ScanStatus *status)
{
    for (const FakeDevice &device : m_state->devices) {
        if (device.entry.name != name)
            continue;
        {
            // The open is logged before its status is checked, so failed opens of known devices
            // count too. The scope must end before the handle is built, since its constructor
            // locks the same non-recursive mutex.
            QMutexLocker locker(&m_state->lock);
            m_state->openedLog.append(name);
        }
        *status = device.openStatus;
        if (device.openStatus != ScanStatus::Good)
            return nullptr;
        return std::make_unique<FakeHandle>(m_state, device);
    }
    *status = ScanStatus::IoError;
    return nullptr;
}
