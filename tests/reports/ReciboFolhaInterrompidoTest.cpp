// The month's slips written again over an earlier run and killed (kill -9) at spread moments of the
// writing: every PDF under a final name opens and is the earlier slip or the new one, never a part.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/report/ReportFiles.h"
#include "reports/TfrRelatorioReciboFolha.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/TestEngineLock.h"
#include "support/DbScreenTest.h"

namespace pm::test {
namespace local_reports_ReciboFolhaInterrompidoTest {
namespace {

namespace fs = std::filesystem;

// The child's database, folder and number of copies: set, this binary writes the month's slips
// there, one PDF per employee, unattended (as a task does).
constexpr const char* kBancoDoFilho = "PM_RECIBO_BANCO";
constexpr const char* kPastaDoFilho = "PM_RECIBO_PASTA";
constexpr const char* kViasDoFilho = "PM_RECIBO_VIAS";
constexpr int kColaboradores = 12;

TEST(ReciboFolhaFilho, GravaOsRecibosDoMesSemAssistencia) {
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr) GTEST_SKIP() << "the child of the interrupted writing test";
    ConnectionSettings settings;
    settings.database = banco;
    ChildScreenHost filho(settings, {.usuario = {1, "Tarefa", true}, .units = {}, .empresa = 1, .referencia = 202603, .rights = false});
    auto* tela = Create<TfrRelatorioReciboFolha>(filho.app.get());
    tela->Show();
    tela->FProcessoRoboSemDlg = true;
    tela->FDirProcessoRoboSemDlg = std::getenv(kPastaDoFilho);
    FormDriver d(*tela);
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edVias", std::getenv(kViasDoFilho));
    d.Click("spExportaPDFColaborador");
    ASSERT_EQ(tela->ArquivosGerados().size(), static_cast<size_t>(kColaboradores));
}

class ReciboFolhaInterrompido : public DbScreenTest {
protected:
    ReciboFolhaInterrompido() : DbScreenTest(TestDatabase::Content::Seeded) {
        EmpresaDeTeste(db, 1, "Padaria Pão Quente");
        for (int codigo = 1; codigo <= kColaboradores; ++codigo) {
            auto c = FolhaNormalFixture::Colaborador(codigo, "2500,00");
            c.nome = "Colaborador " + std::to_string(codigo);
            Transaction t(db.Context().Connection(), db.Context().WriteOptions());
            TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
            t.Commit();
            CalculaFolhaNormal(db, 1, codigo);
        }
        db.CloseContext();
    }

    // The test has the database closed while a child runs: each child keeps its engine's locks to itself,
    // so that a kill inside the engine holds up no one.
    // With `portao`, each slip waits under its temporary name, its bytes written, for as long as
    // that file exists: the test lets them through one by one and kills one in the middle.
    ChildProcess Filho(const fs::path& pasta, int vias, const fs::path& portao = {}) {
        std::vector<std::string> ambiente{"HOME=" + db.Folder().string(), std::string(kBancoDoFilho) + "=" + db.Path(),
                                          std::string(kPastaDoFilho) + "=" + pasta.string(),
                                          std::string(kViasDoFilho) + "=" + std::to_string(vias), SeparateEngineLock()};
        if (!portao.empty()) ambiente.push_back("PM_TEST_PAUSA_ARQUIVO_INTEIRO=" + portao.string());
        return ChildProcess(fs::read_symlink("/proc/self/exe").string(),
                            {"--gtest_filter=ReciboFolhaFilho.GravaOsRecibosDoMesSemAssistencia"}, ChildProcess::Options{ambiente});
    }

    // The slips of a whole run into `pasta`, by file name: the text a person reads in each.
    std::map<std::string, std::string> Grava(const fs::path& pasta, int vias) {
        ChildProcess filho = Filho(pasta, vias);
        EXPECT_EQ(filho.Wait(), 0) << filho.Output();
        std::map<std::string, std::string> textos;
        for (const auto& entrada : fs::directory_iterator(pasta)) textos[entrada.path().filename().string()] = PdfText(entrada.path());
        return textos;
    }

    // The slip being written, under its temporary name in the folder; empty when none is.
    static fs::path EscrevendoUm(const fs::path& pasta) {
        for (const auto& entrada : fs::directory_iterator(pasta))
            if (entrada.path().filename().string().starts_with(".pm-")) return entrada.path();
        return {};
    }

    static ino_t Inode(const fs::path& arquivo) {
        struct stat dados {};
        return stat(arquivo.c_str(), &dados) == 0 ? dados.st_ino : 0;
    }
};

TEST_F(ReciboFolhaInterrompido, AKillWhileTheSlipsAreWrittenLeavesEachFileTheEarlierOrTheNewOne) {
    const fs::path antes = db.Folder() / "antes", depois = db.Folder() / "depois";
    fs::create_directories(antes);
    fs::create_directories(depois);
    // The earlier run printed one copy; the new one prints two: each slip says which it is.
    const std::map<std::string, std::string> anteriores = Grava(antes, 1), novos = Grava(depois, 2);
    ASSERT_EQ(anteriores.size(), static_cast<size_t>(kColaboradores));
    ASSERT_EQ(novos.size(), anteriores.size());
    for (const auto& [nome, texto] : novos) ASSERT_NE(texto, anteriores.at(nome)) << nome;

    // Killed once this many slips of the new run took their place, from the first to the next to
    // last, while the next one waits under its temporary name: the slips are let through the gate
    // one by one, so the kill always falls in the middle of a slip, however loaded the machine.
    const fs::path portao = db.Folder() / "portao";
    for (int trocados : {1, kColaboradores / 3, 2 * kColaboradores / 3, kColaboradores - 1}) {
        SCOPED_TRACE("killed after " + std::to_string(trocados) + " slips replaced");
        const fs::path pasta = db.Folder() / "interrompida";
        fs::remove_all(pasta);
        fs::copy(antes, pasta);
        std::map<std::string, ino_t> inodes;
        for (const auto& [nome, texto] : anteriores) inodes[nome] = Inode(pasta / nome);
        std::ofstream(portao) << "fechado";
        {
            ChildProcess filho = Filho(pasta, 2, portao);
            for (;;) {
                fs::path parte;
                while ((parte = EscrevendoUm(pasta)).empty()) {
                    ASSERT_FALSE(filho.EndsWithin(std::chrono::milliseconds(0))) << "the run ended first: " << filho.Output();
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
                int feitos = 0;
                for (const auto& [nome, inode] : inodes) feitos += Inode(pasta / nome) != inode;
                if (feitos >= trocados) break;
                // the gate opened until the slip waiting took its name, then closed for the next
                fs::remove(portao);
                while (fs::exists(parte) && !filho.EndsWithin(std::chrono::milliseconds(0)))
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                std::ofstream(portao) << "fechado";
            }
            filho.Kill(SIGKILL);
            filho.Wait();
        }
        fs::remove(portao);
        int partes = 0, finais = 0;
        for (const auto& entrada : fs::directory_iterator(pasta)) {
            const std::string nome = entrada.path().filename().string();
            if (nome.starts_with(".pm-")) {
                ++partes;  // the slip being written when the kill came, under its temporary name
                continue;
            }
            SCOPED_TRACE(nome);
            ++finais;
            ASSERT_TRUE(anteriores.count(nome)) << "a file of no run";
            const std::string texto = PdfText(entrada.path());
            EXPECT_TRUE(texto == anteriores.at(nome) || texto == novos.at(nome)) << texto;
        }
        EXPECT_EQ(partes, 1) << "the kill came while a slip was being written";
        EXPECT_EQ(finais, kColaboradores) << "no slip of the earlier run lost";
    }
}

}  // namespace
}  // namespace
}  // namespace pm::test
