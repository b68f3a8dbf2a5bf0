#include "Admissao.h"

#include "CamposEvento.h"
#include "ESocialDM.h"
#include "EnvioExclusao.h"
#include "EstadoESocial.h"
#include "data/DigitosVerificadores.h"
#include "data/RotinasTexto.h"
#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

namespace {

// A column's value as the event writes it: dates "dd/mm/yyyy", amounts with their
// decimals, text without the blanks that fill a CHAR column.
QString texto(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (const auto c = Currency::fromVariant(v); c && v.metaType() == QMetaType::fromType<Currency>())
        return c->toBrazilianPlain(2);
    return v.toString().trimmed();
}

bool temTabela(db::Connection &conn, const char *tabela, const char *coluna = nullptr)
{
    if (coluna)
        return !conn.execute(QStringLiteral("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = ? "
                                            "and RDB$FIELD_NAME = ?"),
                             {QString::fromLatin1(tabela), QString::fromLatin1(coluna)})
                    .rows.empty();
    return !conn.execute(QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?"),
                         {QString::fromLatin1(tabela)})
                .rows.empty();
}

bool onzeDigitos(const QString &s)
{
    return s.size() == 11 && SoDigitos(s) == s;
}

QString quem(int matFun, const QString &nome)
{
    return QString::number(matFun) + QStringLiteral(" - ") + nome;
}

} // namespace

QString nomeEventoAdmissao(bool semVinculo)
{
    return semVinculo ? QStringLiteral("S-2300") : QStringLiteral("S-2200");
}

namespace {

// eSocial table 01 (leiaute S-1.3), by group.
const QStringList &categoriasComVinculo()
{
    static const QStringList c = {"101", "102", "103", "104", "105", "106", "107", "108", "111",
                                  "301", "302", "303", "306", "307", "309", "310", "312", "314"};
    return c;
}
const QStringList &categoriasSemVinculo()
{
    static const QStringList c = {"201", "202", "304", "305", "308", "311", "313", "401", "410", "501",
                                  "701", "711", "712", "721", "722", "723", "731", "734", "738", "741",
                                  "751", "761", "771", "781", "901", "902", "903", "904", "906"};
    return c;
}

} // namespace

bool categoriaComVinculo(const QString &codCateg)
{
    return categoriasComVinculo().contains(codCateg.trimmed());
}

bool categoriaSemVinculo(const QString &codCateg)
{
    return categoriasSemVinculo().contains(codCateg.trimmed());
}

bool leAdmissaoS2200(db::Connection &conn, int empresa, int matFun, AdmissaoS2200 &adm)
{
    const auto f = conn.execute(QStringLiteral("select * from FUNCIONARIOS where CODIGO = ? and EMP = ?"),
                                {matFun, empresa});
    if (f.rows.empty())
        return false;
    for (size_t i = 0; i < f.columns.size(); ++i)
        adm.campos.insert(f.columns[i].name.toUpper(), texto(f.rows[0][i]));
    const int salario = f.columnIndex(QStringLiteral("ES2200_156"));
    adm.vrSalFx = Currency::fromVariant(salario >= 0 ? f.rows[0][size_t(salario)] : QVariant())
                      .value_or(Currency())
                      .toBrazilianPlain(2);

    QString prefixo;
    const auto e = conn.execute(
        QStringLiteral("select CNPJ, COD_ES, TABSALARIOS, ES1000_19 from EMPRESA where CODIGO = ?"), {empresa});
    QVariant tabela;
    if (!e.rows.empty()) {
        adm.cnpj = e.rows[0][0].isNull() ? QString() : e.rows[0][0].toString();
        prefixo = texto(e.rows[0][1]);
        tabela = e.rows[0][2];
        adm.natJurid = texto(e.rows[0][3]);
    }
    const QString funcao = adm.campo("FUNCAO");
    const auto cargo = conn.execute(QStringLiteral("select ES1030_14, NOMECARGO, CODCBO from CARGOSSALARIOS where EMPRESA = ? "
                                                   "and CODIGO = ? order by case when TABELA = ? then 0 else 1 end, "
                                                   "TABELA desc"),
                                    {empresa, funcao, tabela});
    if (!cargo.rows.empty()) {
        adm.codCargo = texto(cargo.rows[0][0]);
        adm.nmCargo = texto(cargo.rows[0][1]);
        adm.cboCargo = texto(cargo.rows[0][2]);
    }
    adm.codFuncao = adm.campo("ES2200_142") == QLatin1String("2") ? QStringLiteral("S1040_") + prefixo + funcao
                                                                  : QString();
    // Leiaute S-1.3, S-2200 infoCeletista/dtBase: the month of the union's base date (1-12).
    {
        bool ok = false;
        const int mes = adm.campo("MES_CONV").toInt(&ok);
        adm.dtBase = ok && mes >= 1 && mes <= 12 ? QString::number(mes) : QString();
    }

    const auto deps = conn.execute(QStringLiteral("select ES2200_93, NOME, NASCTO, CPF, DEPIR, DEPSF, ES2200_99 "
                                                  "from DEPENDENTES where MATFUN = ? and EMP = ? "
                                                  "and (DEPIR = 0 or DEPSF = 0) order by CODIGO"),
                                   {matFun, empresa});
    for (const auto &d : deps.rows) {
        DependenteS2200 dep;
        dep.tpDep = texto(d[0]);
        dep.nome = texto(d[1]);
        dep.nascto = d[2].toDate();
        dep.cpf = texto(d[3]);
        dep.depIr = d[4].isNull() ? 1 : d[4].toInt();
        dep.depSf = d[5].isNull() ? 1 : d[5].toInt();
        dep.incTrab = texto(d[6]);
        adm.dependentes << dep;
    }

    // The weekly schedule the employee record keeps: each weekday with the eSocial code
    // (ES1050_14) of the schedule the day was drawn from.
    if (temTabela(conn, "HORARIO_FUNC")) {
        const auto h = conn.execute(QStringLiteral("select h.DIA_SEM, s.ES1050_14 from HORARIO_FUNC h "
                                                   "left join HORARIO s on s.CODIGO = h.ID_HORARIO "
                                                   "where h.MATFUN = ? and h.EMPRESA = ? order by h.DIA_SEM"),
                                    {matFun, empresa});
        for (const auto &l : h.rows)
            adm.horarios << HorarioS2200{texto(l[0]), texto(l[1])};
    }
    return true;
}

namespace {

// The missing fields of a worker event, in the order the clerk reads them: CPF with its
// 11 digits and the name first, as every worker event requires them.
class Faltas {
public:
    explicit Faltas(const AdmissaoS2200 &adm) : m_adm(adm)
    {
        const QString cpf = adm.campo("CPF");
        if (cpf.isEmpty())
            m_lista << QStringLiteral("CPF");
        else if (!onzeDigitos(cpf))
            m_lista << QStringLiteral("CPF com 11 dígitos");
        else if (!DigitoCPF(cpf, DocumentoCPF))
            m_lista << QStringLiteral("CPF válido (o informado, %1, tem dígito verificador errado)").arg(cpf);
        exige("NOME", "Nome");
    }
    void exige(const char *coluna, const char *rotulo)
    {
        if (m_adm.campo(coluna).isEmpty())
            m_lista << QString::fromUtf8(rotulo);
    }
    // Leiaute S-1.3, endereco/brasil (S-2200, S-2205, S-2300), written when the record has a
    // street: number, CEP, the IBGE code of the town (codMunic, filled by the CEP search) and
    // the state are required with it.
    void endereco()
    {
        if (m_adm.campo("ENDERECO").isEmpty())
            return;
        exige("NUMERO", "Número do endereço");
        exige("NUMCEP", "CEP");
        exige("ES2200_25", "Município do endereço (código IBGE, pela busca do CEP)");
        exige("UF", "UF");
    }
    // Leiaute S-1.3, S-2200/S-2205/S-2300 dependente/incTrab: required of each dependant
    // of a worker without link.
    void incapacidadeDosDependentes()
    {
        if (m_adm.semVinculo)
            for (const DependenteS2200 &d : m_adm.dependentes)
                if (d.incTrab.isEmpty())
                    m_lista << QStringLiteral("Incapacidade para o trabalho do dependente ") + d.nome;
    }
    // Leiaute S-1.3 dependente/cpfDep (TS_cpf): optional, checked when the record has it.
    void documentosDosDependentes()
    {
        for (const DependenteS2200 &d : m_adm.dependentes)
            confereDocumento(m_lista, d.cpf, Documento::CPF, QStringLiteral("CPF do dependente ") + d.nome, false);
    }
    // Leiaute S-1.3, infoContrato/acumCargo (S-2200 unless at the initial load, S-2206): an
    // employer of the public administration declares whether the post may be accumulated.
    void acumulacaoCargo(bool cargaInicial)
    {
        if (!administracaoPublica(m_adm.natJurid) || cargaInicial)
            return;
        const QString v = m_adm.campo("ES2200_ACUMCARGO");
        if (v != QLatin1String("S") && v != QLatin1String("N"))
            m_lista << QStringLiteral("Cargo Público Acumulável");
    }
    // Leiaute S-1.3, infoEstatutario of S-2200 and S-2206: the servant in a regime of his
    // own declares his plan, the general regime's ceiling and the permanence bonus.
    void planoRegimeProprio()
    {
        if (m_adm.campo("ES2200_109") != QLatin1String("2") || !regimeProprio(m_adm))
            return;
        const QString plano = tipoPlanoRP(m_adm.campo("ES2200_146"));
        if (plano.isEmpty())
            m_lista << QStringLiteral("146-Tipo de Plano");
        else if (plano.size() != 1 || plano < QLatin1String("0") || plano > QLatin1String("3"))
            m_lista << QStringLiteral("146-Tipo de Plano (0 a 3; o informado é \"%1\")").arg(plano);
        simNao("ES2200_TETORGPS", "Sujeito ao Teto do RGPS");
        simNao("ES2200_ABONOPERM", "Recebe Abono Permanência");
    }
    // A CNPJ of the record (TS_cnpj): refused when missing (if required) or with wrong
    // check digits.
    void cnpj(const char *coluna, const char *rotulo, bool obrigatorio = true)
    {
        confereDocumento(m_lista, m_adm.campo(coluna), Documento::CNPJ, QString::fromUtf8(rotulo), obrigatorio);
    }
    void simNao(const char *coluna, const char *rotulo)
    {
        const QString v = m_adm.campo(coluna);
        if (v != QLatin1String("S") && v != QLatin1String("N"))
            m_lista << QString::fromUtf8(rotulo);
    }
    QStringList lista() const { return m_lista; }

private:
    const AdmissaoS2200 &m_adm;
    QStringList m_lista;
};

} // namespace

QStringList faltasAdmissao(const AdmissaoS2200 &adm)
{
    Faltas f(adm);
    f.exige("DNASCTO", "Data de Nascimento");
    f.exige("ADMISSAO", "Data de Admissão");
    f.exige("ES2200_152", "152-Categoria");
    // Leiaute S-1.3, S-2200/S-2300 trabalhador and nascimento: required of every worker.
    f.exige("RACA", "Raça/Cor");
    f.exige("GRAU", "Grau de Instrução");
    f.exige("ES2200_27", "País de Nascimento");
    f.exige("NACIONALIDADE", "Nacionalidade");
    f.endereco();
    f.incapacidadeDosDependentes();
    f.documentosDosDependentes();
    // localTrabGeral/nrInsc: a CNPJ (tpInsc 1) with its check digits, when the record has one.
    if (adm.campo("ES2200_165") == QLatin1String("1"))
        f.cnpj("ES2200_166", "166-Inscrição do local de trabalho (CNPJ)", false);
    if (!adm.semVinculo && adm.campo("ES2200_109") == QLatin1String("2")) {
        // vinculo/infoRegimeTrab/infoEstatutario: the statutory servant's provision and entry,
        // and in a regime of his own his plan; the start of the permanence bonus where the
        // admission must carry it (a servant arriving by redistribution, removal or change
        // of CPF, not at an initial load).
        f.exige("ES2200_142", "142-Tipo de Provimento");
        f.exige("ES2200_145", "145-Data de Entrada em Exercício");
        f.planoRegimeProprio();
        if (abonoPermanenciaComInicio(adm) && adm.campo("ES2200_112") != QLatin1String("S"))
            f.exige("ES2200_DTABONO", "Início do Abono Permanência");
    }
    if (!adm.semVinculo) {
        f.acumulacaoCargo(adm.campo("ES2200_112") == QLatin1String("S"));
        f.exige("ES2200_109", "109-Regime");
        f.exige("ES2200_110", "110-Regime Previdenciário");
        f.exige("ES2200_157", "157-Und Pagamento");
        f.exige("ES2200_160", "160-Prazo");
        if (adm.campo("ES2200_109") == QLatin1String("1")) {
            f.exige("ES2200_116", "116-Tipo de Admissão");
            f.exige("ES2200_117", "117-Indicativo de Admissão");
            f.exige("ES2200_118", "118-Regime de Jornada");
            f.exige("ES2200_119", "119-Natureza Atv");
            f.exige("MES_CONV", "Mês da Data-Base do sindicato");
            f.cnpj("CNPJSIND", "CNPJ do Sindicato");
        }
    }
    return f.lista();
}

QStringList faltasAlteracaoCadastral(const AdmissaoS2200 &adm)
{
    Faltas f(adm);
    f.exige("RACA", "Raça/Cor");
    f.exige("GRAU", "Grau de Instrução");
    f.exige("NACIONALIDADE", "Nacionalidade");
    f.endereco();
    f.incapacidadeDosDependentes();
    f.documentosDosDependentes();
    return f.lista();
}

QStringList faltasAlteracaoContratual(const AdmissaoS2200 &adm)
{
    Faltas f(adm);
    // Leiaute S-1.3, evtAltContratual: vinculo/tpRegPrev, infoContrato/codCateg and the
    // workplace (localTrabalho, required) of every link; the labour-law group's working
    // regime, nature and union.
    f.exige("ES2200_110", "110-Regime Previdenciário");
    f.exige("ES2200_152", "152-Categoria");
    f.exige("ES2200_166", "166-Inscrição do local de trabalho");
    if (!adm.campo("ES2200_166").isEmpty())
        f.exige("ES2200_165", "165-Tipo de inscrição do local de trabalho");
    if (adm.campo("ES2200_165") == QLatin1String("1"))
        f.cnpj("ES2200_166", "166-Inscrição do local de trabalho (CNPJ)", false);
    if (adm.campo("ES2200_109") == QLatin1String("1")) {
        f.exige("ES2200_118", "118-Regime de Jornada");
        f.exige("ES2200_119", "119-Natureza Atv");
        f.cnpj("CNPJSIND", "CNPJ do Sindicato");
    }
    f.acumulacaoCargo(false);
    f.planoRegimeProprio();
    return f.lista();
}

namespace {

// The employer's CNPJ every worker event identifies him by (ideEmpregador/nrInsc, TS_cnpj):
// the end of a refusal when it is missing or its check digits are wrong, else empty.
QString recusaCnpjEmpresa(const QString &cnpj)
{
    QStringList f;
    confereDocumento(f, cnpj, Documento::CNPJ, QStringLiteral("CNPJ da empresa"));
    return f.isEmpty() ? QString()
                       : QStringLiteral("informe ") + f.first() + QStringLiteral(" no cadastro da empresa.");
}

} // namespace

EnvioAdmissao::EnvioAdmissao(TDM_ESocial &esocial, db::Connection &conn)
    : m_esocial(esocial)
    , m_conn(conn)
{
}

ResultadoAdmissao EnvioAdmissao::admissao(int matFun, bool semVinculo, const QString &nrRecibo)
{
    ResultadoAdmissao res;
    const QString evento = nomeEventoAdmissao(semVinculo);
    auto recusa = [&](const QString &m) {
        res.motivo = m;
        ShowMessage(m);
        return res;
    };
    AdmissaoS2200 adm;
    adm.semVinculo = semVinculo;
    if (!leAdmissaoS2200(m_conn, empresa, matFun, adm))
        return recusa(QStringLiteral("Funcionário ") + QString::number(matFun)
                      + QStringLiteral(" não encontrado na empresa"));
    // Leiaute S-1.3: S-2300 is the start of a worker without employment or statutory link
    // (TSVE); a linked worker's start is his admission, S-2200 (table 01 by group).
    if (semVinculo) {
        const QString categoria = adm.campo("ES2200_152");
        const QString titulo = QStringLiteral("Início de trabalhador sem vínculo (S-2300) do funcionário ")
                               + quem(matFun, adm.campo("NOME")) + QStringLiteral(" não enviado: ");
        if (categoria.isEmpty())
            return recusa(titulo + QStringLiteral("informe 152-Categoria no cadastro do funcionário."));
        if (categoriaComVinculo(categoria))
            return recusa(titulo + QStringLiteral("a categoria ") + categoria
                          + QStringLiteral(" é de trabalhador com vínculo (Tabela 01 do eSocial); envie a admissão "
                                           "dele pelo S-2200."));
        if (!categoriaSemVinculo(categoria))
            return recusa(titulo + QStringLiteral("a categoria ") + categoria
                          + QStringLiteral(" não é de trabalhador sem vínculo na Tabela 01 do eSocial."));
    }
    if (adm.codCargo.isEmpty())
        return recusa(QStringLiteral("Código da Função no esocial não definido na tabela de cargos"));
    if (const QString m = recusaCnpjEmpresa(adm.cnpj); !m.isEmpty())
        return recusa(QStringLiteral("Admissão (") + evento + QStringLiteral(") do funcionário ")
                      + quem(matFun, adm.campo("NOME")) + QStringLiteral(" não enviada: ") + m);
    const QStringList faltas = faltasAdmissao(adm);
    if (!faltas.isEmpty())
        return recusa(QStringLiteral("Admissão (") + evento + QStringLiteral(") do funcionário ")
                      + quem(matFun, adm.campo("NOME")) + QStringLiteral(" não enviada: informe ")
                      + faltas.join(QStringLiteral(", ")) + QStringLiteral(" no cadastro do funcionário."));
    if (!envia)
        return res;
    if (valida && !valida())
        return res;
    adm.verProc = verProc;
    adm.indRetif = QString::number(indRetif);
    adm.nrRecibo = nrRecibo;
    if (!enviaERegistra(m_esocial, envia, QStringLiteral("S2200"), monitor::varianteTabela(QStringLiteral("S2200")),
                        [&](ArquivoEvento &arq) {
                            gravaS2200(arq, adm);
                            return true;
                        },
                        QString(), matFun, QStringLiteral("S-2200"), QString()))
        return res;
    res.enviado = true;
    res.enviados = 1;
    return res;
}

ResultadoAdmissao EnvioAdmissao::alteracaoCadastral(int matFun, bool semVinculo, const QString &nrRecibo,
                                                     const QDate &dtAlteracao)
{
    return alteracao(QStringLiteral("S-2205"), QStringLiteral("Alteração cadastral"), matFun, semVinculo, nrRecibo,
                     faltasAlteracaoCadastral, [dtAlteracao](ArquivoEvento &arq, const AdmissaoS2200 &adm) {
                         gravaS2205(arq, adm, dtAlteracao);
                     });
}

ResultadoAdmissao EnvioAdmissao::alteracaoContratual(int matFun, const QString &nrRecibo, const QDate &dtAlteracao)
{
    return alteracao(QStringLiteral("S-2206"), QStringLiteral("Alteração contratual"), matFun, false, nrRecibo,
                     faltasAlteracaoContratual, [dtAlteracao](ArquivoEvento &arq, const AdmissaoS2200 &adm) {
                         gravaS2206(arq, adm, dtAlteracao);
                     });
}

ResultadoAdmissao EnvioAdmissao::alteracao(const QString &evento, const QString &nome, int matFun, bool semVinculo,
                                           const QString &nrRecibo,
                                           const std::function<QStringList(const AdmissaoS2200 &)> &faltasDe,
                                           const std::function<void(ArquivoEvento &, const AdmissaoS2200 &)> &grava)
{
    ResultadoAdmissao res;
    auto recusa = [&](const QString &m) {
        res.motivo = m;
        ShowMessage(m);
        return res;
    };
    AdmissaoS2200 adm;
    adm.semVinculo = semVinculo;
    if (!leAdmissaoS2200(m_conn, empresa, matFun, adm))
        return recusa(QStringLiteral("Funcionário ") + QString::number(matFun)
                      + QStringLiteral(" não encontrado na empresa"));
    const QString titulo = nome + QStringLiteral(" (") + evento + QStringLiteral(") do funcionário ")
                           + quem(matFun, adm.campo("NOME"));
    if (const QString m = recusaCnpjEmpresa(adm.cnpj); !m.isEmpty())
        return recusa(titulo + QStringLiteral(" não enviada: ") + m);
    const QStringList faltas = faltasDe(adm);
    if (!faltas.isEmpty())
        return recusa(titulo + QStringLiteral(" não enviada: informe ") + faltas.join(QStringLiteral(", "))
                      + QStringLiteral(" no cadastro do funcionário."));
    if (indRetif == 2 && nrRecibo.isEmpty())
        return recusa(titulo + QStringLiteral(" não enviada: para retificar, escolha no histórico o ") + evento
                      + QStringLiteral(" com recibo."));
    if (!envia)
        return res;
    if (valida && !valida())
        return res;
    adm.verProc = verProc;
    adm.indRetif = QString::number(indRetif);
    adm.nrRecibo = indRetif == 2 ? nrRecibo : QString();
    const QString arquivo = QString(evento).remove(QLatin1Char('-'));
    if (!enviaERegistra(m_esocial, envia, arquivo, monitor::varianteTabela(arquivo),
                        [&](ArquivoEvento &arq) {
                            grava(arq, adm);
                            return true;
                        },
                        QString(), matFun, evento, QString()))
        return res;
    res.enviado = true;
    res.enviados = 1;
    return res;
}

ResultadoAdmissao EnvioAdmissao::preliminar(const QList<int> &matFuns)
{
    ResultadoAdmissao res;
    auto recusa = [&](const QString &m) {
        res.motivo = m;
        ShowMessage(m);
        return res;
    };
    if (matFuns.isEmpty())
        return recusa(QStringLiteral("Nenhum funcionário com situação \"Aceito\" na lista: nada a enviar."));
    // Every worker is read and checked before the first send.
    QList<QPair<int, RegistroPreliminar>> registros;
    QString cnpj;
    const auto e = m_conn.execute(QStringLiteral("select CNPJ from EMPRESA where CODIGO = ?"), {empresa});
    if (!e.rows.empty() && !e.rows[0][0].isNull())
        cnpj = e.rows[0][0].toString();
    if (const QString m = recusaCnpjEmpresa(cnpj); !m.isEmpty())
        return recusa(QStringLiteral("Admissão preliminar (S-2190) não enviada: ") + m);
    QStringList recusas;
    for (int matFun : matFuns) {
        const auto f = m_conn.execute(QStringLiteral("select NOME, CPF, DNASCTO, ADMISSAO, ES2200_108, ES2200_152 "
                                                     "from FUNCIONARIOS where CODIGO = ? and EMP = ?"),
                                      {matFun, empresa});
        if (f.rows.empty())
            continue;
        const auto &l = f.rows[0];
        RegistroPreliminar r{texto(l[1]), l[2].toDate(), l[3].toDate(), texto(l[4]), texto(l[5])};
        QStringList faltas;
        if (!onzeDigitos(r.cpf))
            faltas << QStringLiteral("CPF com 11 dígitos");
        else if (!DigitoCPF(r.cpf, DocumentoCPF))
            faltas << QStringLiteral("CPF válido (o informado, %1, tem dígito verificador errado)").arg(r.cpf);
        if (!r.nascimento.isValid())
            faltas << QStringLiteral("Data de Nascimento");
        if (!r.admissao.isValid())
            faltas << QStringLiteral("Data de Admissão");
        if (r.matricula.isEmpty())
            faltas << QStringLiteral("Matrícula do eSocial");
        if (r.codCateg.isEmpty())
            faltas << QStringLiteral("Categoria do eSocial");
        if (!faltas.isEmpty())
            recusas << QStringLiteral("Funcionário ") + quem(matFun, texto(l[0])) + QStringLiteral(": informe ")
                    + faltas.join(QStringLiteral(", ")) + QLatin1Char('.');
        registros << qMakePair(matFun, r);
    }
    if (!recusas.isEmpty())
        return recusa(QStringLiteral("Admissão preliminar (S-2190) não enviada:\n") + recusas.join(QLatin1Char('\n')));
    if (!envia)
        return res;
    if (valida && !valida())
        return res;
    monitor::VarianteEnvio v = monitor::varianteTabela(QStringLiteral("S2190"));
    v.apagar = monitor::VarianteEnvio::Apagar::SeExistir;
    v.arquivoResposta = QStringLiteral("SAI2190.txt");
    v.mostraRetorno = true;
    for (const auto &[matFun, r] : registros) {
        if (!enviaERegistra(m_esocial, envia, QStringLiteral("S2190"), v,
                            [&](ArquivoEvento &arq) {
                                gravaS2190(arq, modoLancamento, cnpj, r);
                                return true;
                            },
                            QString(), matFun, QStringLiteral("S-2190"), QString())) {
            if (res.enviados > 0)
                ShowMessage(QStringLiteral("Admissão preliminar (S-2190) interrompida no funcionário %1: %2 "
                                           "enviado(s) antes dele.")
                                .arg(matFun)
                                .arg(res.enviados));
            res.motivo = QStringLiteral("interrompido no funcionário %1").arg(matFun);
            return res;
        }
        ++res.enviados;
    }
    res.enviado = true;
    return res;
}

void marcaAdmissaoAceita(db::Connection &conn, int empresa, int matFun)
{
    conn.execute(QStringLiteral("update FUNCIONARIOS set SIT_ES = '1' where CODIGO = ? and EMP = ?"), {matFun, empresa});
}

} // namespace zuzaz
