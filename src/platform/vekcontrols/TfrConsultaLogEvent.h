#pragma once
#include <string>

#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

namespace pm {

class TFieldsContainerFolha;
class TLogEventosMGR;

// "Consulta log de eventos": the audit log's entries of one screen, or about one table, for one
// company, the latest first: when, who, the kind of action, what it was about and its lines.
// Opened with [table name, screen class, company code] (texts and an integer; empty or 0 for
// none); it only shows, and brings nothing back to its opener.
class TfrConsultaLogEvent : public TfrConsulta_Padrao_VEK {
public:
    static constexpr const char* kCaption = "Consulta log de eventos";

    explicit TfrConsultaLogEvent(TComponent* owner);
    void SetListaObj(const TListaObj& lista) override;

    TFieldsContainerFolha* fcConsulta;

protected:
    TDAOFactory* SetDAOFactory() override;
    bool RetornaRegistro() const override { return false; }

private:
    void Abre(const std::string& tabela, const std::string& tela, int empresa);

    TLogEventosMGR* FLogEventos = nullptr;
};

}  // namespace pm
