#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;
class TComponent;
class TInconsistencias_VEK;
class Transaction;

// Base of the eSocial event generators. A screen sets company, employee (or third party), date and
// competence, then asks for an event; the request is recorded as a row of the event log
// (KPX_ESOCIAL_TARQUIVO) with status "requested", which the generation of the XML and its sending
// take up later. Asking again for the same event while it is still only requested updates that
// row instead of adding a second one.
class TevtPadraoVEK {
public:
    TevtPadraoVEK(DbContext& db, TComponent* owner);
    virtual ~TevtPadraoVEK();
    TevtPadraoVEK(const TevtPadraoVEK&) = delete;
    TevtPadraoVEK& operator=(const TevtPadraoVEK&) = delete;

    void SetCodigoEmpresa(int codigo) { FCodigoEmpresa = codigo; }
    void SetCodigoColaborador(int codigo) { FCodigoColaborador = codigo; }
    void SetInconsistencia(TInconsistencias_VEK& lista) { inconsistencias_ = &lista; }
    // The requests are written in this transaction (the caller's save, landing whole with it)
    // instead of one of their own.
    void SetTransacao(Transaction& transacao) { transacao_ = &transacao; }

    int FCodigoEmpresa = 0;
    int FCodigoColaborador = 0;
    int FCodigoTerceiro = 0;
    TDateTime_VEK FDataEvento;
    int FReferencia = 0;  // YYYYMM; 0: the event date's
    bool FMostrarMensagemFechamento = false;
    bool FMostrarInconsistenciasCadastro = false;

    // Requests this generator's event for the employee (true) or the third party (false); returns
    // the log row's code.
    int ExecuteColCon_Terc(bool colaborador);
    // Requests the exclusion (S-3000) of remuneration statement `idDemonstrativo` of the
    // calculation kind `tipoCalculo` at competence `referencia`; an empty identifier was never sent
    // and asks for nothing (0).
    int ExecuteExclusaoRemun(std::string_view idDemonstrativo, int tipoCalculo, int referencia, int tipoEvento);

protected:
    // The event kind ExecuteColCon_Terc requests; the base generator has none of its own.
    virtual int TipoEvento() const;
    // "S2299" ...: the start of the request's key.
    virtual std::string NomeEvento() const;

    struct Solicitacao {
        int tipo = 0;
        std::string chave;
        int colaborador = 0;
        int terceiro = 0;
        int referencia = 0;
        std::string idDemonstrativo;
        int tipoCalculo = 0;
        int tipoEvento = 0;
        int tipoExcluido = 0;
        int codigoExcluido = 0;
        std::string recibo;
    };
    // Writes the request (or refreshes the same one still waiting) and returns its code.
    int Registra(Transaction& t, const Solicitacao& s);
    // Runs `escrita` in the caller's transaction, or in one of its own committed at the end.
    int Escreve(const std::function<int(Transaction&)>& escrita);
    // The competence of the request: FReferencia, else the event date's.
    int Referencia() const;
    // Error unless company and the employee (or third party) are set.
    void ExigeChaves(bool colaborador) const;

    DbContext& db_;
    TComponent* owner_;
    TInconsistencias_VEK* inconsistencias_ = nullptr;

private:
    Transaction* transacao_ = nullptr;
};

}  // namespace pm
