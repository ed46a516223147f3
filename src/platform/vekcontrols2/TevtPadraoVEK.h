#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

class DbContext;
class TComponent;
class TEventoXml;
class TInconsistencias_VEK;
class Transaction;
struct TEmpregadorESocial;

// Base of the eSocial event generators. A screen sets company, employee (or third party), date and
// competence, then asks for an event; the request is recorded as a row of the event log
// (KPX_ESOCIAL_TARQUIVO) with status "requested", which the generation of the XML and its sending
// take up later. Asking again for the same event while it still waits (requested, generated but
// not sent, or invalid) updates that row instead of adding a second one. The generators that
// build the XML validate it against the event's schema: a valid event is stored as generated
// (ready to send), an invalid one as invalid with its problems in the inconsistency list.
class TevtPadraoVEK {
public:
    TevtPadraoVEK(DbContext& db, TComponent* owner);
    virtual ~TevtPadraoVEK();
    TevtPadraoVEK(const TevtPadraoVEK&) = delete;
    TevtPadraoVEK& operator=(const TevtPadraoVEK&) = delete;

    void SetCodigoEmpresa(int codigo) { FCodigoEmpresa = codigo; }
    void SetCodigoColaborador(int codigo) { FCodigoColaborador = codigo; }
    void SetInconsistencia(TInconsistencias_VEK& lista) { FInconformidade = &lista; }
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
    // Where the problems of a generation go (the calling screen's list).
    TInconsistencias_VEK* FInconformidade = nullptr;

    // Requests this generator's event for the employee (true) or the third party (false); returns
    // the log row's code.
    int ExecuteColCon_Terc(bool colaborador);
    // Requests the exclusion (S-3000) of remuneration statement `idDemonstrativo` of the
    // calculation kind `tipoCalculo` at competence `referencia`; an empty identifier was never sent
    // and asks for nothing (0). Written in the caller's transaction only (SetTransacao): the one that
    // deletes the statement, so that the exclusion lands with the deletion or not at all.
    int ExecuteExclusaoRemun(std::string_view idDemonstrativo, int tipoCalculo, int referencia, int tipoEvento);

protected:
    // The event kind ExecuteColCon_Terc requests; the base generator has none of its own.
    virtual int TipoEvento() const;
    // "S2299" ...: the start of the request's key.
    virtual std::string NomeEvento() const;

    struct Solicitacao {
        int empresa = 0;  // 0: FCodigoEmpresa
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
        int status = 0;  // kStatusEvtSolicitado
        std::string motivo = "Solicitado pelo módulo de folha";
        int operacao = 0;
        int iniValid = 0;
        int fimValid = 0;
        std::string idEvento;
        std::string descricao;
    };
    // Writes the request (or refreshes the same one still waiting), tells the connection's
    // TSolicitacoesESocial and returns its code.
    int Registra(Transaction& t, const Solicitacao& s);
    // The envelope of a table event of `leiaute` for `empregador`, with its new id, ideEvento and
    // ideEmpregador written.
    std::unique_ptr<TEventoXml> NovoEventoTabela(Transaction& t, const TEmpregadorESocial& empregador,
                                                 std::string_view leiaute);
    // The same for an event that may be retified: ideEvento starts with the retification
    // indicator, and the receipt of the event it replaces when `reciboRetificado` is given.
    std::unique_ptr<TEventoXml> NovoEventoRetificavel(Transaction& t, const TEmpregadorESocial& empregador,
                                                      std::string_view leiaute, std::string_view reciboRetificado);
    // Validates `xml` and records it with `s`: generated when valid, invalid otherwise (each problem
    // then goes to FInconformidade, prefixed with `s.descricao`). True when it was valid.
    bool GravaEvento(Transaction& t, Solicitacao s, const TEventoXml& xml);
    // The caller's transaction; Error naming `oque` when none was given.
    Transaction& TransacaoDoChamador(std::string_view oque) const;
    // Runs `escrita` in the caller's transaction, or in one of its own committed at the end.
    int Escreve(const std::function<int(Transaction&)>& escrita);
    // The competence of the request: FReferencia, else the event date's.
    int Referencia() const;
    // Error unless company and the employee (or third party) are set.
    void ExigeChaves(bool colaborador) const;

    DbContext& db_;
    TComponent* owner_;

private:
    std::unique_ptr<TEventoXml> NovoEvento(Transaction& t, const TEmpregadorESocial& empregador, std::string_view leiaute,
                                           bool retificavel, std::string_view reciboRetificado);
    int GravaLinha(Transaction& t, const Solicitacao& s);

    Transaction* transacao_ = nullptr;
};

}  // namespace pm
