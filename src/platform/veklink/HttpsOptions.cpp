/*
 * Turns the host's text settings into HTTPS options, keeping the default timeout when none is set.
 */
#include "platform/veklink/HttpsOptions.h"

#include <charconv>

#include "platform/core/Error.h"
#include "platform/veklink/THostContext.h"

namespace pm {

HttpsOptions HttpsOptionsFromHost(const THostContext& host) {
    HttpsOptions options;
    options.proxy = host.Setting("https.proxy");
    options.caFile = host.Setting("https.ca_file");
    if (const std::string seconds = host.Setting("https.timeout_seconds"); !seconds.empty()) {
        int value = 0;
        const auto [end, problem] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
        // The number must fill the whole text: "60s" stops early, "0" and "3601" are out of range,
        // and one too big for an int sets `problem`.
        if (problem != std::errc() || end != seconds.data() + seconds.size() || value <= 0 || value > 3600)
            throw Error("https.timeout_seconds deve ser um número de segundos de 1 a 3600");
        options.timeout = std::chrono::seconds(value);
    }
    return options;
}

}  // namespace pm
