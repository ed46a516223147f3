#include "platform/dao/TMensagensMGR.h"

namespace pm {

void TMensagensMGR::getConsultaMensagens() { Select(Filter(), {"BDCODMEN"}); }

bool TMensagensMGR::Select_Mensagem(int code) {
    Select(Filter().Where("BDCODMEN", code));
    return !IsEmpty();
}

}  // namespace pm
