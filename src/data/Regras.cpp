#include "Regras.h"

#include "Auditoria.h"
#include "Dados.h"
#include "Dados1.h"
#include "RegrasSalario.h"
#include "RotinasDatas.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/dataset/Manutencao.h"

namespace zuzaz {

namespace {

using Codigos = QList<QPair<QString, QString>>;

const Codigos simNao01 = {{QStringLiteral("0"), QStringLiteral("Sim")}, {QStringLiteral("1"), QStringLiteral("Não")}};
const Codigos naoEm1 = {{QStringLiteral("1"), QStringLiteral("Não")}};
const Codigos simEmS = {{QStringLiteral("S"), QStringLiteral("Sim")}};
const Codigos tiposRde = {{QStringLiteral("1"), QStringLiteral("Férias     ")},
                          {QStringLiteral("2"), QStringLiteral("Maternidade")},
                          {QStringLiteral("3"), QStringLiteral("Afastamento")},
                          {QStringLiteral("4"), QStringLiteral("Mês Anterior")}};
const Codigos situacaoEsocial4 = {{QStringLiteral("0"), QStringLiteral("A Enviar  ")},
                                  {QStringLiteral("1"), QStringLiteral("Não Enviar")},
                                  {QStringLiteral("2"), QStringLiteral("Enviado   ")},
                                  {QStringLiteral("3"), QStringLiteral("Aceito    ")}};
const QString salarioTexto = QStringLiteral("Salário    ");

// The stored code as the texts compare it: the value's text without surrounding blanks.
QString codigoDe(const Field &field)
{
    return field.asString().trimmed();
}

} // namespace

void encadeiaHook(ClientDataSet::Hook &slot, ClientDataSet::Hook hook)
{
    if (!hook)
        return;
    if (!slot) {
        slot = std::move(hook);
        return;
    }
    slot = [first = std::move(slot), second = std::move(hook)](ClientDataSet &cds) {
        first(cds);
        second(cds);
    };
}

// --- display texts ------------------------------------------------------------------------

void defineTextoCodigos(Field &field, const QList<QPair<QString, QString>> &codigos,
                        const std::optional<QString> &outros)
{
    field.onGetText = [codigos, outros](const Field &f) -> QString {
        const QString codigo = codigoDe(f);
        for (const auto &[valor, texto] : codigos)
            if (codigo == valor)
                return texto;
        return outros.value_or(QString());
    };
}

const QList<TextoCodigos> &textosDados()
{
    static const QList<TextoCodigos> textos = {
        {QStringLiteral("CDS_TabRde"), QStringLiteral("IMPRIM"), simNao01, std::nullopt},
        {QStringLiteral("CDS_CredCta"), QStringLiteral("DEP"), simNao01, std::nullopt},
        {QStringLiteral("CDS_DIRF"), QStringLiteral("IMPRIM"), simNao01, std::nullopt},
        {QStringLiteral("CDS_Rais"), QStringLiteral("IMPRIM"), simNao01, std::nullopt},
        {QStringLiteral("CDS_Cargos"), QStringLiteral("IMPRIM"), naoEm1, QStringLiteral("Sim")},
        {QStringLiteral("CDS_Setores"), QStringLiteral("IMPRIM"), naoEm1, QStringLiteral("Sim")},
        {QStringLiteral("CDS_Contrato"), QStringLiteral("IMPRIM"), naoEm1, QStringLiteral("Sim")},
        {QStringLiteral("CDS_FolMes"), QStringLiteral("imprim"), naoEm1, QStringLiteral("Sim")},
        {QStringLiteral("CDS_Funcionarios"), QStringLiteral("IMPRIM"), simEmS, QStringLiteral("Não")},
        {QStringLiteral("CDS_RdeMes"), QStringLiteral("PAG_AUT"), simEmS, QStringLiteral("Não")},
        {QStringLiteral("CDS_FolMes"), QStringLiteral("STATUS"),
         {{QStringLiteral("0"), QStringLiteral("Calculando")},
          {QStringLiteral("1"), QStringLiteral("Complement")},
          {QStringLiteral("2"), QStringLiteral("Liberada  ")},
          {QStringLiteral("3"), QStringLiteral("Dep Autor.")}},
         std::nullopt},
        {QStringLiteral("CDS_FolGeral"), QStringLiteral("STATUS"),
         {{QStringLiteral("8"), QStringLiteral("Enc Bco")}, {QStringLiteral("9"), QStringLiteral("Pag OK")}},
         QStringLiteral("Normal")},
        {QStringLiteral("CDS_Rescisoes"), QStringLiteral("STATUS"),
         {{QStringLiteral("1"), QStringLiteral("Liberada")}, {QStringLiteral("2"), QStringLiteral("Cont Contr")}},
         QStringLiteral("A liberar")},
        {QStringLiteral("CDS_RdeMes"), QStringLiteral("TIPORDE"), tiposRde, salarioTexto},
        {QStringLiteral("CDS_RdeGeral"), QStringLiteral("TIPORDE"), tiposRde, salarioTexto},
        {QStringLiteral("CDS_RdeFix"), QStringLiteral("INCIDE"),
         {{QStringLiteral("M"), QStringLiteral("Minímo")},
          {QStringLiteral("S"), QStringLiteral("Salário")},
          {QStringLiteral("D"), QStringLiteral("Depende")}},
         std::nullopt},
        {QStringLiteral("CDS_RdeFix"), QStringLiteral("DESVIO"), simNao01, QStringLiteral("Não")},
        {QStringLiteral("CDS_Ferias"), QStringLiteral("SITREC"),
         {{QStringLiteral("0"), QStringLiteral("Programada")},
          {QStringLiteral("1"), QStringLiteral("Calculada ")},
          {QStringLiteral("2"), QStringLiteral("Liberada  ")}},
         std::nullopt},
        {QStringLiteral("CDS_ProgFerias"), QStringLiteral("STATUS"),
         {{QStringLiteral("0"), QStringLiteral("Não Programada")},
          {QStringLiteral("1"), QStringLiteral("Programada    ")},
          {QStringLiteral("9"), QStringLiteral("Gozadas       ")}},
         std::nullopt},
        {QStringLiteral("CDS_Lotes"), QStringLiteral("STATUS"), {{QStringLiteral("9"), QStringLiteral("Liberado")}},
         QStringLiteral("A Liberar")},
        {QStringLiteral("CDS_ExtMes"), QStringLiteral("STATUS"), {{QStringLiteral("9"), QStringLiteral("Liberado")}},
         QStringLiteral("A Liberar")},
        {QStringLiteral("CDS_Setores"), QStringLiteral("CLASSE"),
         {{QStringLiteral("4"), QStringLiteral("FUNDEB 40%")},
          {QStringLiteral("6"), QStringLiteral("FUNDEB 60%")},
          {QStringLiteral("P"), QStringLiteral("Rec. Prop.")}},
         QStringLiteral("Não Clasif")},
        {QStringLiteral("CDS_TabRde"), QStringLiteral("SIT_ES"),
         {{QStringLiteral("0"), QStringLiteral("A Enviar  ")}, {QStringLiteral("9"), QStringLiteral("Aceito    ")}},
         std::nullopt},
        {QStringLiteral("CDS_Funcionarios"), QStringLiteral("SIT_ES"),
         {{QStringLiteral("0"), QStringLiteral("A Enviar/Devolvido")},
          {QStringLiteral("1"), QStringLiteral("Aceito            ")}},
         std::nullopt},
        {QStringLiteral("CDS_Ocorrencias"), QStringLiteral("SIT_ES"),
         {{QStringLiteral("0"), QStringLiteral("A Enviar\\Devolvido")},
          {QStringLiteral("1"), QStringLiteral("Aceito            ")}},
         std::nullopt},
        {QStringLiteral("CDS_Cargos"), QStringLiteral("SIT_ES"), situacaoEsocial4, std::nullopt},
        {QStringLiteral("CDS_Horario"), QStringLiteral("SIT_ES"), situacaoEsocial4, std::nullopt},
        {QStringLiteral("CDS_Rescisoes"), QStringLiteral("SIT_ES"),
         {{QStringLiteral("0"), QStringLiteral("Enviar Aviso   ")},
          {QStringLiteral("1"), QStringLiteral("Enviar Rescisão")},
          {QStringLiteral("2"), QStringLiteral("1200 OK")},
          {QStringLiteral("3"), QStringLiteral("2299 OK")},
          {QStringLiteral("9"), QStringLiteral("Pg. Conf")}},
         std::nullopt},
        {QStringLiteral("CDS_Ferias"), QStringLiteral("SIT_ES"), {{QStringLiteral("9"), QStringLiteral("Pag. Conf")}},
         QStringLiteral("A Enviar")},
        {QStringLiteral("CDS_RdeRes"), QStringLiteral("TIPO_ES"), {{QStringLiteral("F"), QStringLiteral("Zuzaz")}},
         QStringLiteral("Rescisão")},
        // a dependant counts for the income tax and the family allowance when 0
        {QStringLiteral("CDS_Depend"), QStringLiteral("DEPIR"),
         {{QStringLiteral("0"), QStringLiteral("Sim")}, {QStringLiteral("1"), QStringLiteral("Não")}}, std::nullopt},
        {QStringLiteral("CDS_Depend"), QStringLiteral("DEPSF"),
         {{QStringLiteral("0"), QStringLiteral("Sim")}, {QStringLiteral("1"), QStringLiteral("Não")}}, std::nullopt},
    };
    return textos;
}

const QList<TextoCodigos> &textosDados1()
{
    static const Codigos sim0 = {{QStringLiteral("0"), QStringLiteral("Sim")}};
    static const QList<TextoCodigos> textos = {
        {QStringLiteral("CDS_ModFormulario"), QStringLiteral("SITUACAO"), {{QStringLiteral("0"), QStringLiteral("Inativo")}},
         QStringLiteral("Ativo")},
        {QStringLiteral("CDS_NivUsuario"), QStringLiteral("INCLUIR"), sim0, QStringLiteral("Não")},
        {QStringLiteral("CDS_NivUsuario"), QStringLiteral("ALTERAR"), sim0, QStringLiteral("Não")},
        {QStringLiteral("CDS_NivUsuario"), QStringLiteral("EXCLUIR"), sim0, QStringLiteral("Não")},
        {QStringLiteral("CDS_NivUsuario"), QStringLiteral("IMPRIMIR"), sim0, QStringLiteral("Não")},
        {QStringLiteral("CDS_Ferias"), QStringLiteral("IMPRIM"), {{QStringLiteral("N"), QStringLiteral("Não")}},
         QStringLiteral("Sim")},
        {QStringLiteral("CDS_RescisaoDir"), QStringLiteral("TIPO"), naoEm1, QStringLiteral("Sim")},
        {QStringLiteral("CDS_Caged"), QStringLiteral("IMPRIM"),
         {{QStringLiteral("1"), QStringLiteral("Não")}, {QStringLiteral("0"), QStringLiteral("Sim")}}, std::nullopt},
        {QStringLiteral("CDS_GRRF"), QStringLiteral("STATUS"), {{QStringLiteral("S"), QStringLiteral("Recolhido")}},
         QStringLiteral("A Recolher")},
        {QStringLiteral("CDS_Ferias"), QStringLiteral("SIT_ES"),
         {{QStringLiteral("0"), QStringLiteral("Enviar/Devolvido")}, {QStringLiteral("1"), QStringLiteral("Aceito          ")}},
         std::nullopt},
        {QStringLiteral("CDS_FuncNomeia"), QStringLiteral("STATUS"), {{QStringLiteral("A"), QStringLiteral("Ativo")}},
         QStringLiteral("Baixado")},
        {QStringLiteral("Horario_CDS"), QStringLiteral("DIA_SEM"),
         {{QStringLiteral("1"), QStringLiteral("Seg")},
          {QStringLiteral("2"), QStringLiteral("Ter")},
          {QStringLiteral("3"), QStringLiteral("Qua")},
          {QStringLiteral("4"), QStringLiteral("Qui")},
          {QStringLiteral("5"), QStringLiteral("Sex")},
          {QStringLiteral("6"), QStringLiteral("Sab")},
          {QStringLiteral("7"), QStringLiteral("Dom")},
          {QStringLiteral("8"), QStringLiteral("Var")}},
         std::nullopt},
    };
    return textos;
}

const QList<TextoCodigos> &textosTerc()
{
    static const QList<TextoCodigos> textos = {
        {QStringLiteral("Remessa"), QStringLiteral("FECHADA"), simEmS, QStringLiteral("Não")},
    };
    return textos;
}

void instalaTextos(DataModule &modulo, const QList<TextoCodigos> &textos)
{
    for (const TextoCodigos &t : textos)
        if (ClientDataSet *cds = modulo.dataSet(t.dataSet))
            defineTextoCodigos(cds->persistentField(t.campo), t.codigos, t.outros);
}

// --- rules ------------------------------------------------------------------------------------

void regraFuncionarioAntesGravar(TDMDados &dados, ClientDataSet &f)
{
    if (f.fieldByName(QStringLiteral("TIPO_SALARIO")).asInteger() == 1) {
        const Field &nivel = f.fieldByName(QStringLiteral("NIVSAL"));
        const Currency salario =
            dados.SalarioNivel(f.fieldByName(QStringLiteral("FUNCAO")).asString().trimmed(), int(nivel.asInteger()), true);
        // Without a level the salary look-up has already said so; the fixed items are
        // then left as they are and count 0.
        Currency fixos;
        if (!nivel.isNull())
            fixos = SalarioNivelFixos(dados, int(f.fieldByName(QStringLiteral("CODIGO")).asInteger()), 30);
        f.fieldByName(QStringLiteral("SALARIO")).setAsCurrency(salario);
        f.fieldByName(QStringLiteral("FIXOS")).setAsCurrency(fixos);
        f.fieldByName(QStringLiteral("SALTOTAL")).setAsCurrency(salario + fixos);
    }
    if (f.fieldByName(QStringLiteral("CODOCO")).asString() < QLatin1String("05")) {
        f.fieldByName(QStringLiteral("INSSPG_VALIDADE")).clear();
        f.fieldByName(QStringLiteral("INSSDESC")).setAsCurrency(Currency());
    }
}

void regraRdeMesAntesGravar(ClientDataSet &rdeMes)
{
    Field &valRem = rdeMes.fieldByName(QStringLiteral("VALREM"));
    Field &valDes = rdeMes.fieldByName(QStringLiteral("VALDES"));
    // A pay item is money paid: its value is kept in cents, rounded half away from zero
    // (0,005 -> 0,01; -0,005 -> -0,01), the rounding of the amounts shown on the slips,
    // so that the items shown add up to the totals the database keeps.
    Field &campoValor = rdeMes.fieldByName(QStringLiteral("VALOR"));
    const Currency valor = campoValor.asCurrency().rounded(2, Rounding::HalfAwayZero);
    if (!campoValor.isNull())
        campoValor.setAsCurrency(valor);
    valRem.setAsCurrency(Currency());
    valDes.setAsCurrency(Currency());
    if (rdeMes.fieldByName(QStringLiteral("CODRDE")).asString() < QLatin1String("501"))
        valRem.setAsCurrency(valor);
    else
        valDes.setAsCurrency(valor);
}

void regraRdeResAntesGravar(TDMDados &dados, ClientDataSet &rdeRes)
{
    const QString codigo = rdeRes.fieldByName(QStringLiteral("CODRDE")).asString();

    // 1. The termination-form field that prints this item.
    const db::QueryResult campos = dados.TOLV.connection().execute(
        QStringLiteral("select rescisoes_campos.codres from rescisoes_campos where rescisoes_campos.codrde = ?"),
        {codigo.trimmed()});
    if (!campos.rows.empty() && campos.rows[0][0].isValid() && !campos.rows[0][0].isNull())
        rdeRes.fieldByName(QStringLiteral("CODRES")).setValue(campos.rows[0][0]);

    // 2. Deduction or earning.
    const Currency valor = rdeRes.fieldByName(QStringLiteral("VALOR")).asCurrency();
    const bool desconto = codigo > QLatin1String("500");
    rdeRes.fieldByName(QStringLiteral("TIPORDE")).setAsInteger(desconto ? 1 : 0);
    rdeRes.fieldByName(QStringLiteral("VALREM")).setAsCurrency(desconto ? Currency() : valor);
    rdeRes.fieldByName(QStringLiteral("VALDES")).setAsCurrency(desconto ? valor : Currency());

    // 3. Items paid in the month's payroll rather than in the termination.
    if (codigo > QLatin1String("100") && codigo < QLatin1String("501") && codigo != QLatin1String("215"))
        rdeRes.fieldByName(QStringLiteral("TIPO_ES")).setAsString(QStringLiteral("F"));

    // 4. The copy of the current termination.
    ClientDataSet &rescisoes = *dados.CDS_Rescisoes;
    if (rescisoes.active() && !rescisoes.isEmpty())
        if (const Field *via = rescisoes.findField(QStringLiteral("VIARES")))
            rdeRes.fieldByName(QStringLiteral("VIARES")).setValue(via->value());
}

void regraFeriasAntesExcluir(ClientDataSet &itens)
{
    if (!itens.active())
        itens.open();
    itens.first();
    while (!itens.isEmpty())
        itens.deleteRecord();
    itens.applyUpdates(0);
}

void regraHorarioDireito(ClientDataSet &horario, int operacao)
{
    const QString tabela = QStringLiteral("HORARIO");
    const bool permitido = DMdados1 ? DMdados1->VerificaAcesso(operacao, tabela, &horario)
                                    : verificaAcesso(Operacao(operacao), tabela, &horario);
    if (!permitido)
        throw Abort{};
}

void regraOcorrenciaDataFinal(Field &datFim)
{
    if (datFim.isNull())
        return;
    const Field *datIni = datFim.dataSet().findField(QStringLiteral("DATINI"));
    if (datIni && !datIni->isNull() && datIni->asDate() > datFim.asDate()) {
        ShowMessage(TextoDataFinalMenor);
        throw Abort{};
    }
}

QDate dataDeCorte(const QDate &nascimento, int anos)
{
    if (!nascimento.isValid())
        return QDate();
    const int ano = nascimento.year() + anos;
    if (nascimento.month() == 2 && nascimento.day() == 29 && !QDate::isLeapYear(ano))
        return QDate(ano, 3, 1);
    return QDate(ano, nascimento.month(), nascimento.day());
}

void regraDependenteNascimento(Field &nascto)
{
    ClientDataSet &dep = nascto.dataSet();
    if (dep.state() != DataSetState::Edit && dep.state() != DataSetState::Insert)
        return;
    const QDate nascimento = nascto.asDate();
    if (!nascimento.isValid())
        return;
    dep.fieldByName(QStringLiteral("BAIXA")).setAsDate(dataDeCorte(nascimento, 14));
    dep.fieldByName(QStringLiteral("BAIXA_AUX")).setAsDate(dataDeCorte(nascimento, 6));
}

void regraRPAAntesGravar(ClientDataSet &rpa)
{
    if (rpa.state() != DataSetState::Edit && rpa.state() != DataSetState::Insert)
        return;
    auto v = [&](const char *name) { return rpa.fieldByName(QString::fromLatin1(name)).asCurrency(); };
    rpa.fieldByName(QStringLiteral("LIQUIDO")).setAsCurrency(v("VLBRUTO") - v("INSS") - v("IRRF") - v("ISS") - v("OUTROS"));
}

void regraResContabilAntesGravar(ClientDataSet &resumo)
{
    resumo.fieldByName(QStringLiteral("VL_TOTAL"))
        .setAsCurrency(resumo.fieldByName(QStringLiteral("VL_ZUZAZ")).asCurrency() +
                       resumo.fieldByName(QStringLiteral("VL_RESCISAO")).asCurrency());
}

void regraErrosAntesGravar(ClientDataSet &erros)
{
    erros.fieldByName(QStringLiteral("DIFERENCA"))
        .setAsCurrency(erros.fieldByName(QStringLiteral("VALOR_OUT")).asCurrency() -
                       erros.fieldByName(QStringLiteral("NOSSO_VAL")).asCurrency());
}

// --- installation ---------------------------------------------------------------------------

void instalaRegrasDados(TDMDados &dados)
{
    instalaTextos(dados, textosDados());

    encadeiaHook(dados.CDS_Funcionarios->beforePost,
                 [&dados](ClientDataSet &cds) { regraFuncionarioAntesGravar(dados, cds); });
    encadeiaHook(dados.CDS_RdeMes->beforePost, [](ClientDataSet &cds) { regraRdeMesAntesGravar(cds); });
    encadeiaHook(dados.CDS_RdeRes->beforePost, [&dados](ClientDataSet &cds) { regraRdeResAntesGravar(dados, cds); });
    encadeiaHook(dados.CDS_Ferias->beforeDelete, [&dados](ClientDataSet &) { regraFeriasAntesExcluir(*dados.CDS_RdeFer); });
    encadeiaHook(dados.CDS_Horario->beforeInsert, [](ClientDataSet &cds) { regraHorarioDireito(cds, 0); });
    encadeiaHook(dados.CDS_Horario->beforeEdit, [](ClientDataSet &cds) { regraHorarioDireito(cds, 1); });
    encadeiaHook(dados.CDS_Horario->beforeDelete, [](ClientDataSet &cds) { regraHorarioDireito(cds, 2); });
    dados.CDS_Ocorrencias->persistentField(QStringLiteral("DATFIM")).onValidate = &regraOcorrenciaDataFinal;
    dados.CDS_Depend->persistentField(QStringLiteral("NASCTO")).onValidate = &regraDependenteNascimento;
    // The calendar's month read as the clerk types it ("012027" shown 01/2027).
    dados.CDS_Calend->persistentField(QStringLiteral("MESANO")).onGetText = [](const Field &f) {
        return CompetenciaLegivel(f.asString());
    };

    instalaAuditoriaDados(dados);
}

void instalaRegrasDados1(TDMdados1 &dados1)
{
    instalaTextos(dados1, textosDados1());
    if (ClientDataSet *ferias = dados1.dataSet(QStringLiteral("CDS_Ferias")))
        ferias->persistentField(QStringLiteral("SITREC")).onGetText = [](const Field &f) {
            return f.asInteger() > 0 ? QStringLiteral("Liberada") : QStringLiteral("A Liberar");
        };
    if (ClientDataSet *rpa = dados1.dataSet(QStringLiteral("CDS_RPA")))
        encadeiaHook(rpa->beforePost, &regraRPAAntesGravar);
    if (ClientDataSet *resumo = dados1.dataSet(QStringLiteral("CDS_ResContabil")))
        encadeiaHook(resumo->beforePost, &regraResContabilAntesGravar);
    if (ClientDataSet *nomeia = dados1.dataSet(QStringLiteral("CDS_FuncNomeia")))
        nomeia->setOnReconcileError(&showReconcileDialog);
    // The employee's salary accounts are audited like his record.
    instalaAuditoriaCadastro([] { return DMDados; }, *dados1.CDS_FuncCtaSal, QStringLiteral("FUNCIONARIOS_CTASAL"),
                             matFunDoCampo(QStringLiteral("MATFUN")));
}

void instalaRegrasTerc(TDadosTerc &terc)
{
    instalaTextos(terc, textosTerc());
    // The differences of an imported payroll (ERROS_IMPFOL) are the rows of ErrosImp_CDS.
    if (terc.ErrosImp_CDS)
        encadeiaHook(terc.ErrosImp_CDS->beforePost, &regraErrosAntesGravar);
}

} // namespace zuzaz
