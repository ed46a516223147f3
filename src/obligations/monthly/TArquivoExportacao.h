#pragma once
#include <string>
#include <string_view>

#include "platform/ui/TComponent.h"

namespace pm {

// The folder an export writes into, as typed (blanks around it dropped).
class TArquivoExportacao : public TComponent {
public:
    explicit TArquivoExportacao(TComponent* owner) : TComponent(owner) {}

    const std::string& Caminho() const { return caminho_; }
    void SetCaminho(std::string_view texto);

private:
    std::string caminho_;
};

}  // namespace pm
