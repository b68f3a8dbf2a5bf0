// The maintenance bar of the employee record: New, Alter, Save and Delete, and the CPF
// typed for a new employee. The rules are in employees/GravaFuncionario.h; here they
// only meet the screen's tabs and controls.

#include "Funcionarios.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "employees/GravaFuncionario.h"
#include "employees/RegrasFuncionarios.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QEvent>
#include <QPushButton>
#include <QTabWidget>

namespace zuzaz {

namespace {

// Dereferences DMDados without a test: callers must know the data module exists, as ligaManutencao
// does by returning early without it.
ClientDataSet &funcionarios()
{
    return *DMDados->CDS_Funcionarios;
}

} // namespace

// Hangs this screen's rules on the bar's steps: a "before" hook returns false to stop the
// operation, an action does the work, and an "after" hook follows it.
void TFR_Funcionarios::ligaManutencao()
{
    if (!DMDados)
        return;
    CadastroPadrao &c = cadastro();

    // New: the calculation screen's own look at an employee adds nobody, and that is said
    // before the rights are asked.
    c.setButton(CadastroPadrao::Novo, nullptr);
    // With no button registered for New, the bar does not drive BTNovo, so its visibility and its
    // click are wired here by hand.
    c.showWhileBrowsing(BTNovo);
    connect(BTNovo, &QPushButton::clicked, this, [this] { guarded([&] { BTNovoClick(); }); });
    // Repeats the test of BTNovoClick, so that a New started on the bar without the button is
    // stopped too.
    c.setBefore(CadastroPadrao::Novo, [] {
        if (sessao().AbertoDoCalculo == QStringLiteral("S")) {
            ShowMessage(TextoNovoDoCalculo);
            return false;
        }
        return true;
    });
    c.setAction(CadastroPadrao::Novo, [] {
        ClientDataSet &func = funcionarios();
        // The parameters are optional: without the calculation module a null pointer is passed on.
        ClientDataSet *parSis = FuncCalc_DM ? FuncCalc_DM->ParSis_CDS : nullptr;
        // The row must be in insert before the defaults are read and written, since both calls
        // work on this new row.
        func.append();
        PreencheNovoFuncionario(func, LeDadosNovoFuncionario(*DMDados, parSis, sessao().CodEmpresa, func));
    });
    c.setAfter(CadastroPadrao::Novo, [this] {
        // The flag is raised only around the switch, marking it as made by code and not by the
        // user's click.
        m_mudandoAba = true;
        PageControl1->setCurrentWidget(IDENT);
        m_mudandoAba = false;
        setPageVisible(PageControl1, DADOS, true);
        EdCPFNovo->setVisible(true);
        EdCPFNovo->setFocus();
    });

    // Alter: the admission stays fixed for a user below level 2 once the employee has
    // payroll history.
    c.setBefore(CadastroPadrao::Alterar, [this] {
        const Sessao &s = sessao();
        ClientDataSet &func = funcionarios();
        // Undoes the lock a previous Alter may have left for another employee before deciding for
        // this one.
        DBADMISSAO->setDataReadOnly(false);
        BTLimpAdmissao->setVisible(false);
        const bool historico =
            ReabreHistorico(*DMDados, int(func.fieldByName(QStringLiteral("CODIGO")).asInteger()), s.CodEmpresa);
        // With history, a level 1 user gets the date read-only and sees the button; a level 2 user
        // keeps it editable.
        if (AdmissaoBloqueada(historico, s.NivelUsuario)) {
            DBADMISSAO->setDataReadOnly(true);
            BTLimpAdmissao->setVisible(true);
        }
        if (s.NivelUsuario == 9)
            LCCODAFT->setDataReadOnly(false);
        // The combo is not a member of the class, so it is found by object name; if it is absent
        // the step is skipped.
        if (auto *ocorrencia = findChild<DBLookupComboBox *>(QStringLiteral("LCCODOCO"));
            ocorrencia && OcorrenciaSefipEditavel(func.fieldByName(QStringLiteral("SEQCPF")).value()))
            ocorrencia->setDataReadOnly(false);
        return true;
    });

    // Save: the checks in their order; a refusal leaves the row as it is, in edit.
    auto incluia = std::make_shared<bool>(false);
    c.setBefore(CadastroPadrao::Salvar, [this, incluia] {
        ClientDataSet &func = funcionarios();
        *incluia = func.state() == DataSetState::Insert;
        // The required-fields check is passed as a function for PreparaGravacao to call; it yields
        // false when the calculation module is absent.
        GravacaoFuncionario g{*DMDados, func, orgaoPublico(), [&func] {
                                  return FuncCalc_DM &&
                                         FuncCalc_DM->ChecaCamposObrig(QStringLiteral("FUNCIONARIOS"), func);
                              }};
        // Receives the tab and field of the refusal, which mostraRecusa uses to take the user
        // there.
        Recusa onde;
        if (PreparaGravacao(g, &onde))
            return true;
        mostraRecusa(onde.aba, onde.campo);
        return false;
    });
    c.setAfter(CadastroPadrao::Salvar, [] { OfereceFolhaDoMes(*DMDados, funcionarios(), sessao().MesAno); });

    // Delete: only an active employee without payroll history in the company.
    c.setBefore(CadastroPadrao::Excluir, [] {
        ClientDataSet &func = funcionarios();
        if (!func.active() || func.isEmpty())
            return true;  // the delete question says the list is empty
        const QVariant codAft = func.fieldByName(QStringLiteral("CODAFT")).value();
        // Asked first as if there were no history, so that a refusal due to CODAFT alone is found
        // without querying; the history is reopened only when that passes.
        QString recusa = RecusaExclusao(codAft, false);
        if (recusa.isEmpty())
            recusa = RecusaExclusao(
                codAft, ReabreHistorico(*DMDados, int(func.fieldByName(QStringLiteral("CODIGO")).asInteger()),
                                        sessao().CodEmpresa));
        if (recusa.isEmpty())
            return true;
        ShowMessage(recusa);
        return false;
    });
    c.setAction(CadastroPadrao::Excluir, [] {
        // A false result must not pass for a completed delete, so Abort breaks off the operation.
        if (!ExcluiFuncionario(*DMDados, funcionarios(), sessao().CodEmpresa, sessao().MesAno))
            throw Abort{};
    });

    onExit(EdCPFNovo, [this] { EdCPFNovoExit(); });
}

void TFR_Funcionarios::BTNovoClick()
{
    if (sessao().AbertoDoCalculo == QStringLiteral("S")) {
        ShowMessage(TextoNovoDoCalculo);
        return;
    }
    cadastro().click(CadastroPadrao::Novo);
}

// Runs on leaving the CPF box, and does nothing unless a new employee is being inserted.
void TFR_Funcionarios::EdCPFNovoExit()
{
    if (!inserindo())
        return;
    // Writes the typed text to the field first; otherwise the next line would read the CPF from
    // before the typing.
    EdCPFNovo->commit();
    const QString cpf = funcionarios().fieldByName(QStringLiteral("CPF")).asString();
    const QDate hoje = sessao().DataHoje.isValid() ? sessao().DataHoje : QDate::currentDate();
    // A refused CPF brings the focus back to the box and OutroVinculo sends it to the name; with
    // other results the focus stays where the user went.
    switch (TrataCPFNovo(*DMDados, funcionarios(), cpf, sessao().CodEmpresa, hoje)) {
    case CPFNovo::Recusado:
        refoca(EdCPFNovo);
        break;
    case CPFNovo::OutroVinculo:
        refoca(DBNOME);
        break;
    default:
        break;
    }
}

// Brings the user to the refused field. Both names may be empty: without a tab the page stays as
// it is, and without a field only the tab changes.
void TFR_Funcionarios::mostraRecusa(const QString &aba, const QString &campo)
{
    if (!aba.isEmpty())
        if (auto *pagina = PageControl1->findChild<QWidget *>(aba)) {
            m_mudandoAba = true;
            PageControl1->setCurrentWidget(pagina);
            m_mudandoAba = false;
        }
    if (campo.isEmpty())
        return;
    // The search is confined to the named page, or covers the whole screen when there is no such
    // page.
    QWidget *onde = aba.isEmpty() ? static_cast<QWidget *>(this) : PageControl1->findChild<QWidget *>(aba);
    if (!onde)
        onde = this;
    // Relies on controls being named by prefix and column: for SETOR it tries DBSETOR, then
    // LCSETOR, and the first found takes the focus. If neither exists the focus is not moved.
    for (const QString &prefixo : {QStringLiteral("DB"), QStringLiteral("LC")})
        if (auto *controle = onde->findChild<QWidget *>(prefixo + campo)) {
            refoca(controle);
            return;
        }
}

} // namespace zuzaz
