#include "gui/tools/scanner/scanbackend.h"

#ifdef TMS_SCANNER_BACKEND
#include "gui/tools/scanner/sanebackend.h"
#endif

namespace {

// Stands in where no scanner library was built in: nothing can be opened.
class NoScanBackend : public ScanBackend
{
public:
    ScanStatus init() override { return ScanStatus::Unsupported; }
    void exit() override {}
    QList<ScanDeviceEntry> localDevices() override { return {}; }
    std::unique_ptr<ScanHandle> open(const QString &, ScanStatus *status) override
    {
        *status = ScanStatus::Unsupported;
        return nullptr;
    }
};

ScanBackend::Factory &defaultFactory()
{
    // Built on first use, so it is ready even if called during another file's static
    // initialisation.
    static ScanBackend::Factory factory;
    return factory;
}

} // namespace

void ScanBackend::setDefaultFactory(Factory factory)
{
    defaultFactory() = std::move(factory);
}

std::unique_ptr<ScanBackend> ScanBackend::createDefault()
{
    if (const Factory &factory = defaultFactory())
        return factory();
#ifdef TMS_SCANNER_BACKEND
    return std::make_unique<SaneBackend>();
#else
    return std::make_unique<NoScanBackend>();
#endif
}
