#pragma once

namespace pm {

// The notice kind of a termination reason (BDTIPOAVPREV): how the notice of CLT art. 487 ends.
enum class TAvPResc {
    aprIndenizado = 0,  // paid without being worked
    aprTrabalhado = 1,  // worked to its end
    aprDescontado = 2,  // owed by the employee who left without giving it (art. 487, § 2)
    aprDispensado = 3,  // waived by the employer
    aprSem_Data = 4,    // none: the reason has no notice
};

}  // namespace pm
