#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/IListaProblemas.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/vekcontrols2/TEventoXml.h"

namespace pm {

class DbContext;
class TComponent;
class TEventoXml;
class Transaction;
struct TContratoESocial;
struct TDesligamentoESocial;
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
    void SetInconsistencia(IListaProblemas& lista) { FInconformidade = &lista; }
    // The requests are written in this transaction (the caller's save, landing whole with it)
    // instead of one of their own.
    void SetTransacao(Transaction& transacao) { transacao_ = &transacao; }
    // A termination generator also declares the start of the bond first when told not to leave it
    // out (false): a worker who left before the employer's non-periodic events began was never
    // declared.
    void SetNaoGerarAdmissao(bool naoGerar) { naoGerarAdmissao_ = naoGerar; }

    int FCodigoEmpresa = 0;
    int FCodigoColaborador = 0;
    int FCodigoTerceiro = 0;
    TDateTime_VEK FDataEvento;
    int FReferencia = 0;  // YYYYMM; 0: the event date's
    bool FMostrarMensagemFechamento = false;
    bool FMostrarInconsistenciasCadastro = false;
    // Where the problems of a generation go (the calling screen's list).
    IListaProblemas* FInconformidade = nullptr;

    // This generator's event for the employee (true) or the third party (false): generated and
    // validated by the generators that build it, a request otherwise; returns the log row's code,
    // 0 when the event does not apply (a termination generator for a worker without a termination
    // in the period).
    int ExecuteColCon_Terc(bool colaborador);
    // The exclusion (S-3000) of every sent event that declared remuneration statement
    // `idDemonstrativo` (calculation kind `tipoCalculo`, competence `referencia`); those generated
    // but not sent are withdrawn instead. Written in the caller's transaction only (SetTransacao):
    // the one that deletes the statement. The exclusions are decided when that transaction commits,
    // so that they exist only when the deletion really removed the statement, whether it was asked
    // before or after the delete; their problems then go to FInconformidade, which must outlive the
    // commit. An empty identifier was never sent and asks for nothing. For a self-employed
    // contributor (FCodigoTerceiro set) the statement is a service, and the remuneration of
    // competence `referencia`, which declared all his services of it, is excluded. The same holds
    // for an employee's statement of the monthly remuneration (normal, loose or complementary
    // payroll: `tipoCalculo` 1, 8 or 7 with its competence): while the month keeps other statements
    // the remuneration is declared again without it. Returns 0.
    int ExecuteExclusaoRemun(std::string_view idDemonstrativo, int tipoCalculo, int referencia, int tipoEvento);

protected:
    struct Solicitacao;
    // The event kind ExecuteColCon_Terc requests; the base generator has none of its own.
    virtual int TipoEvento() const;
    // What ExecuteColCon_Terc does once the keys are checked: records the request `s`; the
    // generators that build their XML override it.
    virtual int Gera(Transaction& t, const Solicitacao& s);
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
    // A periodic event of the period `perApur` (YYYYMM; YYYY when annual): ideEvento with the
    // retification indicator (when `retificavel`), the kind of period (when `comIndApuracao`) and the
    // period.
    struct Periodo {
        int perApur = 0;
        bool anual = false;
        bool retificavel = true;
        bool comIndApuracao = true;
    };
    std::unique_ptr<TEventoXml> NovoEventoPeriodico(Transaction& t, const TEmpregadorESocial& empregador,
                                                    std::string_view leiaute, const Periodo& periodo,
                                                    std::string_view reciboRetificado = {});
    // False, with the message in FInconformidade (Error without a list), when the employer's period of
    // `competencia` is closed: nothing is generated for it until it is reopened.
    bool PeriodoAberto(Transaction& t, const TEmpregadorESocial& empregador, int competencia, bool anual,
                       std::string_view evento) const;
    // The XML of the exclusion (S-3000) of the event of kind `tpEvento` ("S-1200") with receipt
    // `recibo`, validated and recorded with `s`.
    bool GravaExclusao(Transaction& t, Solicitacao s, std::string_view tpEvento, std::string_view recibo,
                       std::string_view cpf, int perApur, int* codigo = nullptr);
    // Validates `xml` and records it with `s`: generated when valid, invalid otherwise (each problem
    // then goes to FInconformidade, prefixed with `s.descricao`). True when it was valid.
    bool GravaEvento(Transaction& t, Solicitacao s, const TEventoXml& xml, int* codigo = nullptr);
    // The start of the worker's work (`leiaute`: an admission, a start without a bond) on the date his
    // record gives: his personal data in the group "trabalhador", then `escreve` writes the rest, told
    // his contract on that date, the date, and whether it came before the employer's non-periodic
    // events began (an initial load). Error when the record has no start date. Returns the log row's code.
    struct Inicio {
        TDateTime_VEK data;
        bool cargaInicial = false;
    };
    using EscritaInicio = std::function<void(TEventoXml::No& evento, const TContratoESocial& contrato, const Inicio& inicio)>;
    int GeraInicio(Transaction& t, const Solicitacao& pedido, std::string_view leiaute, const EscritaInicio& escreve);
    // The termination event (`leiaute`) of the worker's termination in the competence of `pedido`, when
    // he has one there and its bond is `comVinculo`: `escreve` writes the event's own groups and
    // returns the one that takes the month's stored normal payroll as its statement (verbasResc,
    // inside infoPerApur when `porPeriodo`). Refused, as the periodic events are, when that month is
    // closed. Returns the log row's code, 0 when nothing was generated.
    using EscritaTermino = std::function<TEventoXml::No(TEventoXml::No& evento, const TDesligamentoESocial& d)>;
    int GeraTermino(Transaction& t, const Solicitacao& pedido, bool comVinculo, std::string_view leiaute, bool porPeriodo,
                    const EscritaTermino& escreve);
    // An event of the log that never reached the government (no receipt) is withdrawn, not excluded:
    // marked excluded with `motivo`. True when it was withdrawn.
    bool RetiradoSemRecibo(Transaction& t, int empresa, int codigo, std::string_view recibo,
                           std::string_view motivo) const;
    // The receipt of the latest accepted event of request key `chave`: the one a new version retifies.
    std::string ReciboAceito(Transaction& t, int tipo, const std::string& chave) const;
    // A problem the user mends (no calculation, no lotação ...): in FInconformidade, Error without a list.
    void Inconsistencia(const std::string& mensagem) const;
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
                                           bool retificavel, std::string_view reciboRetificado, const Periodo* periodo);
    int GravaLinha(Transaction& t, const Solicitacao& s);
    // The exclusions `pedido` (an ExecuteExclusaoRemun) asks for, once its statement is gone.
    void ExcluiDemonstrativo(Transaction& t, const Solicitacao& pedido);

    Transaction* transacao_ = nullptr;
    bool naoGerarAdmissao_ = true;
};

}  // namespace pm
