/*
 * Wraps the process-wide SANE library as a backend that lists local scanners and opens them by
 * name. A backend must pass init() before localDevices() or open() reaches SANE; open() then hands
 * the caller a handle that sets options, starts a frame and reads its bytes. The backends share
 * one user count under a mutex, so SANE stays up until the last of them exits. SANE's status codes
 * are translated before they leave this code.
 */
#include "gui/tools/scanner/sanebackend.h"

#include <sane/sane.h>

#include <cmath>
#include <mutex>
#include <vector>

namespace {

// SANE is one library state per process: every backend object shares it, the
// first init() starts it and the last exit() ends it.
std::mutex saneLock;
// Backends whose init() succeeded and whose exit() has not run yet; read and changed only under
// saneLock.
int saneUsers = 0;

ScanStatus fromSane(SANE_Status status)
{
    switch (status) {
    case SANE_STATUS_GOOD:
        return ScanStatus::Good;
    case SANE_STATUS_UNSUPPORTED:
        return ScanStatus::Unsupported;
    case SANE_STATUS_CANCELLED:
        return ScanStatus::Cancelled;
    case SANE_STATUS_DEVICE_BUSY:
        return ScanStatus::DeviceBusy;
    case SANE_STATUS_INVAL:
        return ScanStatus::Invalid;
    case SANE_STATUS_EOF:
        return ScanStatus::Eof;
    case SANE_STATUS_JAMMED:
        return ScanStatus::Jammed;
    case SANE_STATUS_NO_DOCS:
        return ScanStatus::NoDocs;
    case SANE_STATUS_COVER_OPEN:
        return ScanStatus::CoverOpen;
    case SANE_STATUS_IO_ERROR:
        return ScanStatus::IoError;
    case SANE_STATUS_NO_MEM:
        return ScanStatus::NoMemory;
    case SANE_STATUS_ACCESS_DENIED:
        return ScanStatus::AccessDenied;
    }
    // Reached only by a value outside the cases above, which then counts as an I/O failure.
    return ScanStatus::IoError;
}

// Millimetres and dpi as SANE's fixed-point numbers, rounded up so that the
// device's own truncation does not lose the last pixel of the page.
SANE_Word toFixed(double value)
{
    // With 16 fractional bits, 25.4 becomes 1664614.4 and is stored as 1664615.
    return SANE_Word(std::ceil(value * (1 << SANE_FIXED_SCALE_SHIFT)));
}

// Owns one open SANE handle and closes it on destruction, so it has to be destroyed before the
// last backend's exit() shuts SANE down. Its calls do not take saneLock, so a waiting read() does
// not hold up other backends.
class SaneHandle : public ScanHandle
{
public:
    explicit SaneHandle(SANE_Handle handle)
        : m_handle(handle)
    {
    }

    ~SaneHandle() override { sane_close(m_handle); }

    bool hasOption(const QByteArray &name) const override { return find(name) >= 0; }

    QStringList optionChoices(const QByteArray &name) const override
    {
        QStringList choices;
        const int index = find(name);
        if (index < 0)
            return choices;
        const SANE_Option_Descriptor *option = sane_get_option_descriptor(m_handle, index);
        if (option->type != SANE_TYPE_STRING || option->constraint_type != SANE_CONSTRAINT_STRING_LIST)
            return choices;
        // SANE ends the list with a null pointer instead of giving a count.
        for (const SANE_String_Const *text = option->constraint.string_list; text && *text; ++text)
            choices.append(QString::fromUtf8(*text));
        return choices;
    }

    ScanStatus setOption(const QByteArray &name, const QVariant &value) override
    {
        const int index = find(name);
        if (index < 0)
            return ScanStatus::Invalid;
        const SANE_Option_Descriptor *option = sane_get_option_descriptor(m_handle, index);
        // SANE can switch an option on or off when another one is set, so this is checked at each
        // call.
        if (!SANE_OPTION_IS_ACTIVE(option->cap) || !SANE_OPTION_IS_SETTABLE(option->cap))
            return ScanStatus::Invalid;
        SANE_Int info = 0;
        SANE_Status status = SANE_STATUS_INVAL;
        switch (option->type) {
        case SANE_TYPE_STRING: {
            QByteArray text = value.toString().toUtf8();
            // The option's size counts the terminating zero: with size 8, a text of 7 bytes fits
            // and one of 8 is refused.
            if (text.size() >= option->size)
                return ScanStatus::Invalid;
            // SANE may write the value it really chose back into the buffer, so the buffer has to
            // span the whole option size, not just the text.
            text.resize(option->size, '\0');
            status = sane_control_option(m_handle, index, SANE_ACTION_SET_VALUE, text.data(), &info);
            break;
        }
        case SANE_TYPE_BOOL: {
            SANE_Bool flag = value.toBool() ? SANE_TRUE : SANE_FALSE;
            status = sane_control_option(m_handle, index, SANE_ACTION_SET_VALUE, &flag, &info);
            break;
        }
        case SANE_TYPE_INT:
        case SANE_TYPE_FIXED: {
            // A smaller size would make the vector below empty, leaving no value to pass.
            if (option->size < SANE_Int(sizeof(SANE_Word)))
                return ScanStatus::Invalid;
            const double number = value.toDouble();
            // Whole-number options round to the nearest, so 299.6 becomes 300, while fixed-point
            // ones round up in toFixed(). A size of 12 bytes then gives three equal words.
            const SANE_Word word = option->type == SANE_TYPE_INT ? SANE_Word(std::lround(number)) : toFixed(number);
            // An option of several values (per channel) gets the value in each.
            std::vector<SANE_Word> words(size_t(option->size) / sizeof(SANE_Word), word);
            status = sane_control_option(m_handle, index, SANE_ACTION_SET_VALUE, words.data(), &info);
            break;
        }
        // Buttons and group headings carry no value to set.
        default:
            return ScanStatus::Invalid;
        }
        return fromSane(status);
    }

    ScanStatus start() override { return fromSane(sane_start(m_handle)); }

    ScanStatus parameters(ScanFrame *frame) override
    {
        SANE_Parameters params;
        const SANE_Status status = sane_get_parameters(m_handle, &params);
        if (status != SANE_STATUS_GOOD)
            return fromSane(status);
        // Devices that send red, green and blue as separate frames end up as Other. On failure the
        // function has already returned and the caller's frame is unchanged.
        frame->format = params.format == SANE_FRAME_GRAY  ? ScanFrame::Gray
                        : params.format == SANE_FRAME_RGB ? ScanFrame::Rgb
                                                          : ScanFrame::Other;
        frame->lastFrame = params.last_frame;
        frame->bytesPerLine = params.bytes_per_line;
        frame->pixelsPerLine = params.pixels_per_line;
        frame->lines = params.lines;
        frame->depth = params.depth;
        return ScanStatus::Good;
    }

    ScanStatus read(char *data, int maxLength, int *length) override
    {
        // Starts at zero because the length is handed to the caller whatever the status, including
        // at the end of the frame.
        SANE_Int got = 0;
        const SANE_Status status = sane_read(m_handle, reinterpret_cast<SANE_Byte *>(data), maxLength, &got);
        *length = got;
        return fromSane(status);
    }

    void cancel() override { sane_cancel(m_handle); }

private:
    int find(const QByteArray &name) const
    {
        // Option 0 holds the number of options, so the search starts at 1 and stops at the first
        // index without a descriptor. Group headings may have no name, hence the null check before
        // comparing.
        for (int index = 1;; ++index) {
            const SANE_Option_Descriptor *option = sane_get_option_descriptor(m_handle, index);
            if (!option)
                return -1;
            if (option->name && name == option->name)
                return index;
        }
    }

    SANE_Handle m_handle;
};

} // namespace

SaneBackend::~SaneBackend()
{
    // Does nothing if exit() was already called, so the user count drops once per successful
    // init().
    exit();
}

ScanStatus SaneBackend::init()
{
    // A repeated init() on the same object must not count it twice, since its exit() subtracts
    // only one.
    if (m_initialised)
        return ScanStatus::Good;
    std::lock_guard guard(saneLock);
    if (saneUsers == 0) {
        SANE_Int version = 0;
        const SANE_Status status = sane_init(&version, nullptr);
        // The count is still 0 here, so the next init() tries to start SANE again.
        if (status != SANE_STATUS_GOOD)
            return fromSane(status);
    }
    ++saneUsers;
    m_initialised = true;
    return ScanStatus::Good;
}

void SaneBackend::exit()
{
    if (!m_initialised)
        return;
    std::lock_guard guard(saneLock);
    // With two backends running, the first exit() lowers the count to 1 and leaves SANE up; the
    // second reaches 0 and ends it.
    if (--saneUsers == 0)
        sane_exit();
    m_initialised = false;
}

QList<ScanDeviceEntry> SaneBackend::localDevices()
{
    QList<ScanDeviceEntry> devices;
    const SANE_Device **list = nullptr;
    std::lock_guard guard(saneLock);
    // SANE_TRUE limits the search to local devices. A failed search gives the same empty list as a
    // computer without scanners.
    if (!m_initialised || sane_get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD || !list)
        return devices;
    // The list belongs to SANE and is valid only until the next search or sane_exit(), so the
    // texts are copied while the lock is held.
    for (const SANE_Device **device = list; *device; ++device) {
        devices.append({QString::fromUtf8((*device)->name), QString::fromUtf8((*device)->vendor),
                        QString::fromUtf8((*device)->model)});
    }
    return devices;
}

std::unique_ptr<ScanHandle> SaneBackend::open(const QString &name, ScanStatus *status)
{
    SANE_Handle handle = nullptr;
    std::lock_guard guard(saneLock);
    const SANE_Status opened = m_initialised ? sane_open(name.toUtf8().constData(), &handle) : SANE_STATUS_INVAL;
    *status = fromSane(opened);
    if (opened != SANE_STATUS_GOOD || !handle) {
        // A null result must not come with Good, so success without a handle is reported as an I/O
        // error.
        if (*status == ScanStatus::Good)
            *status = ScanStatus::IoError;
        return nullptr;
    }
    return std::make_unique<SaneHandle>(handle);
}
