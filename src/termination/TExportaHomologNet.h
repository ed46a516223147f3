#pragma once
#include <string>

namespace pm {

class DbContext;
class IListaProblemas;
class TfrStatusProcesso;

// The HomologNet export of one dismissed employee: the answers of his termination (the employer's
// registration, the working-week questions, the notice days his length of service gives (Lei 12.506) and the
// basis of the averages, by the CLT) stored in KPXF_EMP_THOMOLOGNET for the consult. The ministry's
// file layout of the version is not available here, so no file is written; the screen says so.
class TExportaHomologNet {
public:
    static constexpr const char* kVersaoPadrao = "4_10";

    explicit TExportaHomologNet(DbContext& db) : db_(db) {}

    IListaProblemas* FInconsistencia = nullptr;
    std::string FVersao = kVersaoPadrao;
    std::string FDiretorio;
    bool FExportaTodosSalarios = false;
    TfrStatusProcesso* FStatus = nullptr;

    // True when the employee's answers were stored; each problem goes to FInconsistencia.
    bool ExportarColaborador(int empresa, int colaborador);

private:
    void Problema(std::string texto);
    DbContext& db_;
};

}  // namespace pm
