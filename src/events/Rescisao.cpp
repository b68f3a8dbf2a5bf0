#include "Rescisao.h"

#include "ImpostosRescisao.h"
#include "ItemRescisao.h"
#include "RegrasRescisao.h"
#include "data/RegrasFGTS.h"
#include "data/RotinasDatas.h"
#include "data/RotinasDialogos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Legenda.h"
#include "platform/ui/Prompter.h"

#include <QCryptographicHash>
#include <QStringList>

namespace zuzaz {

namespace {

QVariant primeiro(const db::QueryResult &r)
{
    return r.rows.empty() ? QVariant() : r.rows[0][0];
}

bool funcionarioExiste(db::Connection &conexao, const ChaveRescisao &chave)
{
    return !conexao
                .execute(QStringLiteral("select codigo from funcionarios where codigo = ? and emp = ?"),
                         {chave.codigo, chave.empresa})
                .rows.empty();
}

struct Cabecalho {
    bool existe = false;
    int status = 0;
    int causa = 0;
    QString mesAno;
    QDate saida;
};

Cabecalho leCabecalho(db::Connection &conexao, const ChaveRescisao &chave)
{
    const auto r = conexao.execute(
        QStringLiteral("select status, codaft, mesano, saida from rescisoes where codigo = ? and empresa = ? "
                       "and viares = ?"),
        {chave.codigo, chave.empresa, chave.via});
    Cabecalho c;
    if (r.rows.empty())
        return c;
    c.existe = true;
    c.status = r.rows[0][0].toInt();
    c.causa = r.rows[0][1].toInt();
    c.mesAno = r.rows[0][2].toString().trimmed();
    c.saida = r.rows[0][3].toDate();
    return c;
}

Currency baseINSSMes(db::Connection &conexao, int empresa, int matFun, const MesAnoRef &mes)
{
    const QVariant v = primeiro(conexao.execute(
        QStringLiteral("select basinss from folgeral where matfun = ? and mesano = ? and empresa = ?"),
        {matFun, QStringLiteral("%1%2").arg(mes.mes, 2, 10, QLatin1Char('0')).arg(mes.ano, 4, 10, QLatin1Char('0')),
         empresa}));
    return Currency::fromVariant(v).value_or(Currency());
}

} // namespace

QString VerificaNovaRescisao(db::Connection &conexao, int empresa, int matFun)
{
    if (conexao
            .execute(QStringLiteral("select codigo from rescisao_aviso where matfun = ? and empresa = ?"),
                     {matFun, empresa})
            .rows.empty())
        return TextoFacaAviso;
    if (!conexao
             .execute(QStringLiteral("select codigo from ocorrencias where matfun = ? and empresa = ? and status = 0"),
                      {matFun, empresa})
             .rows.empty())
        return TextoAfastamentoAtivo;
    const auto func = conexao.execute(QStringLiteral("select vencfer from funcionarios where codigo = ? and emp = ?"),
                                      {matFun, empresa});
    if (func.rows.empty() || func.rows[0][0].isNull() || !func.rows[0][0].toDate().isValid())
        return TextoInformeVencFerias;
    return QString();
}

int ProximaViaRescisao(db::Connection &conexao, int empresa, int matFun)
{
    const QVariant maior = primeiro(conexao.execute(
        QStringLiteral("select max(viares) from rescisoes where codigo = ? and empresa = ?"), {matFun, empresa}));
    return maior.isNull() ? 1 : maior.toInt() + 1;
}

void AcrescentaRescisao(ClientDataSet &rescisoes, const ChaveRescisao &chave, const QString &setor,
                        const Currency &salario, const Currency &fixos)
{
    rescisoes.append();
    rescisoes.fieldByName(QStringLiteral("CODIGO")).setAsInteger(chave.codigo);
    rescisoes.fieldByName(QStringLiteral("VIARES")).setAsInteger(chave.via);
    rescisoes.fieldByName(QStringLiteral("CODSET")).setAsString(setor);
    rescisoes.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(chave.empresa);
    rescisoes.fieldByName(QStringLiteral("RECFGTS")).setAsInteger(1);
    rescisoes.fieldByName(QStringLiteral("REMBAS")).setAsCurrency(salario + fixos);
}

int DiasAvisoCausa(db::Connection &conexao, int causa, const QDate &aviso, const QDate & /*saida*/,
                   const QDate &admissao)
{
    conexao.execute(QStringLiteral("update rescisoes_direitos set valorpg = 0, valor_1 = 0, valor_2 = 0 "
                                   "where codaft = ? and tipo = 0"),
                    {causa});
    const int anos = AnosDeServico(admissao, aviso);
    const QVariant dias =
        primeiro(conexao.execute(QStringLiteral("select first 1 diaspg_desc from aviso_dias where nranos <= ? "
                                                 "order by nranos desc"),
                                  {anos}));
    std::optional<int> diasTabela;
    if (!dias.isNull() && dias.isValid())
        diasTabela = dias.toInt();
    return DiasAvisoDaCausa(LeAvisoDaCausa(conexao, causa), anos, diasTabela);
}

AvisoDaCausa LeAvisoDaCausa(db::Connection &conexao, int causa)
{
    const QVariant motivo =
        primeiro(conexao.execute(QStringLiteral("select cod_es from taboco where codigo = ?"), {causa}));
    return AvisoPelaCausa(causa, motivo.isNull() ? QString() : motivo.toString());
}

QDate AdmissaoFuncionario(db::Connection &conexao, int empresa, int matFun)
{
    return primeiro(conexao.execute(QStringLiteral("select admissao from funcionarios where codigo = ? and emp = ?"),
                                    {matFun, empresa}))
        .toDate();
}

QDate DataPagamentoVerbas(db::Connection &conexao, int empresa, int matFun)
{
    const QDate saida = primeiro(conexao.execute(QStringLiteral("select first 1 data_saida from rescisao_aviso "
                                                                "where matfun = ? and empresa = ? "
                                                                "order by data_aviso desc, codigo desc"),
                                                 {matFun, empresa}))
                            .toDate();
    return saida.isValid() ? saida.addDays(1) : QDate();
}

QString VerificaAlteracaoRescisao(int status, int nivelUsuario)
{
    return (status == 1 && nivelUsuario != 9) ? TextoJaLiberadaAlterar : QString();
}

int PercentualMultaDaCausa(db::Connection &conexao, int causa)
{
    const QString motivoEsocial =
        primeiro(conexao.execute(QStringLiteral("select cod_es from taboco where codigo = ?"), {causa})).toString();
    return PercentualMultaFGTS(causa, motivoEsocial);
}

QString AvisoSaldoFgts(int percentualMulta, const Currency &saldo)
{
    // Lei 8.036/1990 art. 18 §1º: the fine falls on all the deposits of the contract; the
    // balance of the worker's account comes from the FGTS statement, typed here.
    if (percentualMulta <= 0 || saldo > Currency())
        return QString();
    return QStringLiteral("O saldo do FGTS para fins rescisórios (\"Sdo Fins rescisão\") não foi informado: a multa "
                          "de %1 % cobre só os depósitos desta rescisão. Informe-o com \"%2\" a partir do "
                          "extrato do FGTS do trabalhador.")
        .arg(percentualMulta)
        .arg(semAtalho(LegendaAlterarRescisao));
}

MultaFGTS MultaFGTSDaRescisao(db::Connection &conexao, int empresa, int matFun, int causa, const Currency &saldo,
                              const Currency &baseFgts)
{
    const QVariant aliquota = primeiro(conexao.execute(
        QStringLiteral("select %1 from funcionarios f %2 where f.codigo = ? and f.emp = ?")
            .arg(SqlAliquotaFGTS(QStringLiteral("f"), QStringLiteral("c")),
                 JuntaCategoriaFGTS(QStringLiteral("f"), QStringLiteral("c"))),
        {matFun, empresa}));
    // A header saved before any item holds the base 1.00 in place of 0: no deposit is owed.
    const Currency base = baseFgts == Currency::fromInt(1) ? Currency() : baseFgts;
    return CalculaMultaFGTS(saldo, base, Currency::fromVariant(aliquota).value_or(Currency()),
                            PercentualMultaDaCausa(conexao, causa));
}

MultaFGTS AtualizaMultaFGTS(db::Connection &conexao, const ChaveRescisao &chave)
{
    const auto r = conexao.execute(
        QStringLiteral("select codaft, saldo_rescisao, basfgts from rescisoes "
                       "where codigo = ? and empresa = ? and viares = ?"),
        {chave.codigo, chave.empresa, chave.via});
    if (r.rows.empty())
        return {};
    const auto &h = r.rows[0];
    const MultaFGTS multa =
        MultaFGTSDaRescisao(conexao, chave.empresa, chave.codigo, h[0].toInt(),
                            Currency::fromVariant(h[1]).value_or(Currency()),
                            Currency::fromVariant(h[2]).value_or(Currency()));
    conexao.execute(QStringLiteral("update rescisoes set multafgts = ?, base_multafgts = ? "
                                   "where codigo = ? and empresa = ? and viares = ?"),
                    {QVariant::fromValue(multa.valor), QVariant::fromValue(multa.base), chave.codigo, chave.empresa, chave.via});
    return multa;
}

void AtualizaRemuneracaoMesSaida(db::Connection &conexao, const ChaveRescisao &chave)
{
    // The GRRF's "Remuneração do mês da rescisão" (Lei 8.036/1990 art. 18) and the
    // unemployment-insurance request's "Salário do último mês" (Lei 7.998/1990 art. 3º): the
    // copy's FGTS base, the one its items leave.
    conexao.execute(QStringLiteral("update rescisoes set rem_atual = basfgts "
                                   "where codigo = ? and empresa = ? and viares = ?"),
                    {chave.codigo, chave.empresa, chave.via});
}

bool GravaRescisao(ClientDataSet &rescisoes, db::Connection &conexao, int empresa)
{
    auto campo = [&rescisoes](const char *nome) -> Field & {
        return rescisoes.fieldByName(QString::fromLatin1(nome));
    };
    const QDate saida = campo("SAIDA").asDate();
    const QDate grrf = campo("DATA_GRRF").asDate();
    if (!saida.isValid()) {
        ShowMessage(TextoInformeSaida);
        return false;
    }
    // An empty GRRF date counts as earlier than any exit.
    if (saida.isValid() && (!grrf.isValid() || saida > grrf)) {
        ShowMessage(TextoGrrfAntesSaida);
        return false;
    }
    const int matFun = int(campo("CODIGO").asInteger());
    const QDate admissao = AdmissaoFuncionario(conexao, empresa, matFun);
    campo("MESES_TRAB").setAsInteger(MesesTrabalhados(admissao, saida));
    campo("REM_ATUAL").setAsCurrency(campo("BASFGTS").asCurrency());
    if (saida.isValid()) {
        campo("REM_ANT").setAsCurrency(baseINSSMes(conexao, empresa, matFun, MesAntes(saida, 2)));
        campo("REM_PENULTIMO").setAsCurrency(baseINSSMes(conexao, empresa, matFun, MesAntes(saida, 1)));
    }
    campo("MESANO").setAsString(MesAnoDaData(saida));
    const MultaFGTS multa = MultaFGTSDaRescisao(conexao, empresa, matFun, int(campo("CODAFT").asInteger()),
                                                campo("SALDO_RESCISAO").asCurrency(), campo("BASFGTS").asCurrency());
    campo("MULTAFGTS").setAsCurrency(multa.valor);
    if (Field *base = rescisoes.findField(QStringLiteral("BASE_MULTAFGTS")))
        base->setAsCurrency(multa.base);
    if (campo("BASFGTS").asCurrency() == Currency())
        campo("BASFGTS").setAsCurrency(Currency::fromInt(1));
    if (campo("BASINSS").asCurrency() == Currency())
        campo("BASINSS").setAsCurrency(Currency::fromInt(1));
    rescisoes.post();
    return rescisoes.applyUpdates(0) == 0;
}

bool ExcluiRescisao(db::Connection &conexao, const ChaveRescisao &chave, const QString &mesAnoAberto)
{
    const Cabecalho cab = leCabecalho(conexao, chave);
    if (!cab.existe)
        return false;
    if (cab.status == 1 && cab.mesAno == mesAnoAberto.trimmed()) {
        ShowMessage(TextoJaLiberadaExcluir);
        return false;
    }
    if (!ConfirmaSimNao(TextoConfirmaExclusao, QStringLiteral("Rescisão")))
        return false;
    if (!funcionarioExiste(conexao, chave)) {
        ShowMessage(TextoFuncionarioNaoLocalizado);
        return false;
    }
    db::TransactionScope transacao(conexao);
    conexao.execute(QStringLiteral("delete from rderes where codigo = ? and empresa = ? and viares = ?"),
                    {chave.codigo, chave.empresa, chave.via});
    conexao.execute(QStringLiteral("delete from rescisoes where codigo = ? and empresa = ? and viares = ?"),
                    {chave.codigo, chave.empresa, chave.via});
    // Another released copy of the same termination keeps the employee dismissed.
    const bool outraLiberada =
        !conexao
             .execute(QStringLiteral("select viares from rescisoes where codigo = ? and empresa = ? and status = 1"),
                      {chave.codigo, chave.empresa})
             .rows.empty();
    if (!outraLiberada)
        conexao.execute(QStringLiteral("update funcionarios set codaft = 0, deslig = null where codigo = ? and emp = ?"),
                        {chave.codigo, chave.empresa});
    transacao.commit();
    return true;
}

QString TextoExcluaFolhaDoMes(const QString &funcionario, const QString &mesAno, bool liberado)
{
    return TextoExcluaFolha +
           QStringLiteral(": %1 ainda está na folha de %2. No cálculo da folha desse mês, %3exclua-o em "
                          "\"Funcionário na folha\" com \"Excluir\"; depois pressione \"Liberar\" aqui. A "
                          "rescisão paga os dias de salário do mês até a saída.")
               .arg(funcionario, CompetenciaLegivel(mesAno),
                    liberado ? QStringLiteral("pressione \"Recalcular\" (o mês dele já foi liberado), ") : QString());
}

namespace {

QString dinheiroTexto(const QVariant &v)
{
    return v.isNull() ? QString() : Currency::fromVariant(v).value_or(Currency()).toPlainText(4);
}

} // namespace

QString AssinaturaCalculoRescisao(db::Connection &conexao, const ChaveRescisao &chave)
{
    const auto h = conexao.execute(
        QStringLiteral("select aviso, saida, codaft, diasaviso, diassalario, qtdfal, rembas, salario, ferven, ferpro, "
                       "decpro, vlferven, vlferpro, mesano from rescisoes where codigo = ? and empresa = ? "
                       "and viares = ?"),
        {chave.codigo, chave.empresa, chave.via});
    if (h.rows.empty())
        return QString();
    QStringList partes;
    const auto &l = h.rows[0];
    partes << l[0].toDate().toString(Qt::ISODate) << l[1].toDate().toString(Qt::ISODate) << l[2].toString()
           << l[3].toString() << l[4].toString();
    for (int i = 5; i <= 12; ++i)
        partes << dinheiroTexto(l[i]);
    partes << l[13].toString().trimmed();
    for (const auto &i : conexao
                             .execute(QStringLiteral("select codrde, tipolan, tipo, quant, valor, observacao from rderes "
                                                     "where codigo = ? and empresa = ? and viares = ? "
                                                     "order by codrde, tipolan"),
                                      {chave.codigo, chave.empresa, chave.via})
                             .rows)
        partes << QStringLiteral("%1/%2/%3/%4/%5/%6")
                      .arg(i[0].toString().trimmed(), i[1].toString(), i[2].toString(), dinheiroTexto(i[3]),
                           dinheiroTexto(i[4]), i[5].toString().trimmed());
    return QString::fromLatin1(
        QCryptographicHash::hash(partes.join(QLatin1Char('|')).toUtf8(), QCryptographicHash::Sha1).toHex());
}

void GuardaAssinaturaCalculo(db::Connection &conexao, const ChaveRescisao &chave)
{
    conexao.execute(QStringLiteral("update rescisoes set assinatura_calculo = ? where codigo = ? and empresa = ? "
                                   "and viares = ?"),
                    {AssinaturaCalculoRescisao(conexao, chave), chave.codigo, chave.empresa, chave.via});
}

namespace {

// The month's INSS of the copy is still what its calculation would withhold after the
// person's other links of the month as they stand now (the same call with the same
// inputs): an earlier link calculated again with other pay since then makes it another.
bool inssDosVinculosEmDia(db::Connection &conexao, const ChaveRescisao &chave)
{
    const auto r = conexao.execute(
        QStringLiteral("select r.basinss, r.mesano, r.saida, u.cpf, coalesce(u.seqcpf, 1), "
                       "(select sum(i.valor) from rderes i where i.codigo = r.codigo and i.empresa = r.empresa "
                       "and i.viares = r.viares and i.codrde = '501') "
                       "from rescisoes r join funcionarios u on u.codigo = r.codigo and u.emp = r.empresa "
                       "where r.codigo = ? and r.empresa = ? and r.viares = ?"),
        {chave.codigo, chave.empresa, chave.via});
    if (r.rows.empty() || r.rows[0][5].isNull() || r.rows[0][3].toString().trimmed().isEmpty())
        return true;
    const auto &l = r.rows[0];
    const std::vector<InssDoVinculo> vinculos =
        InssDosVinculosNoMes(conexao, l[3].toString(), l[1].toString().trimmed(), chave.codigo, chave.empresa);
    if (vinculos.empty())
        return true;
    const ParametrosRescisao par = LeParametrosRescisao(conexao);
    const QDate saida = l[2].toDate();
    const InssDeDocumento agora = InssDoDocumentoDoFuncionario(
        conexao, par.inss, par.irrf, chave.codigo, chave.empresa, QDate(saida.year(), saida.month(), 1),
        Currency::fromVariant(l[0]).value_or(Currency()), vinculos, l[4].toInt());
    return !agora.recusa.isEmpty() || agora.valor == Currency::fromVariant(l[5]).value_or(Currency());
}

} // namespace

QString VerificaCalculoEmDia(db::Connection &conexao, const ChaveRescisao &chave, const QString &acao)
{
    const auto r = conexao.execute(QStringLiteral("select status, assinatura_calculo from rescisoes "
                                                  "where codigo = ? and empresa = ? and viares = ?"),
                                   {chave.codigo, chave.empresa, chave.via});
    if (r.rows.empty() || r.rows[0][0].toInt() != 0)
        return QString();
    const QString guardada = r.rows[0][1].toString().trimmed();
    if (guardada.isEmpty())
        return QString();
    if (guardada != AssinaturaCalculoRescisao(conexao, chave))
        return QStringLiteral("A rescisão de %1 foi alterada depois do último cálculo: pressione \"Calcular\" antes "
                              "de %2.")
            .arg(IdentificaFuncionario(conexao, chave.empresa, chave.codigo), acao);
    if (!inssDosVinculosEmDia(conexao, chave))
        return QStringLiteral("O INSS da rescisão de %1 foi calculado sobre a folha de outro vínculo do mesmo CPF que "
                              "mudou depois: pressione \"Calcular\" antes de %2.")
            .arg(IdentificaFuncionario(conexao, chave.empresa, chave.codigo), acao);
    return QString();
}

bool LiberaRescisao(db::Connection &conexao, const ChaveRescisao &chave)
{
    const Cabecalho cab = leCabecalho(conexao, chave);
    if (!cab.existe)
        return false;
    const QString calculo = VerificaCalculoEmDia(conexao, chave, QStringLiteral("liberar"));
    if (!calculo.isEmpty()) {
        ShowMessage(calculo);
        return false;
    }
    const auto folha =
        conexao.execute(QStringLiteral("select status from folmes where matfun = ? and empresa = ? and mesano = ?"),
                        {chave.codigo, chave.empresa, cab.mesAno});
    if (!folha.rows.empty()) {
        ShowMessage(TextoExcluaFolhaDoMes(IdentificaFuncionario(conexao, chave.empresa, chave.codigo), cab.mesAno,
                                          folha.rows[0][0].toInt() == 2));
        return false;
    }
    const auto saldo = conexao.execute(QStringLiteral("select saldo_rescisao from rescisoes where codigo = ? "
                                                      "and empresa = ? and viares = ?"),
                                       {chave.codigo, chave.empresa, chave.via});
    const QString semSaldo =
        AvisoSaldoFgts(PercentualMultaDaCausa(conexao, cab.causa),
                       saldo.rows.empty() ? Currency() : Currency::fromVariant(saldo.rows[0][0]).value_or(Currency()));
    if (!semSaldo.isEmpty() && !ConfirmaSimNao(semSaldo + QStringLiteral(" Liberar assim mesmo?"),
                                               QStringLiteral("Multa FGTS")))
        return false;
    if (!ConfirmaSimNao(TextoConfirmaLiberacao, QStringLiteral("Confirma")))
        return false;
    if (!funcionarioExiste(conexao, chave)) {
        ShowMessage(TextoFuncionarioNaoLocalizado);
        return false;
    }
    db::TransactionScope transacao(conexao);
    conexao.execute(QStringLiteral("update funcionarios set codaft = ?, deslig = ? where codigo = ? and emp = ?"),
                    {cab.causa, cab.saida.isValid() ? QVariant(cab.saida) : QVariant(QMetaType(QMetaType::QDate)),
                     chave.codigo, chave.empresa});
    conexao.execute(QStringLiteral("update rescisoes set status = 1 where codigo = ? and empresa = ? and viares = ?"),
                    {chave.codigo, chave.empresa, chave.via});
    transacao.commit();
    return true;
}

bool MudaStatusRescisao(db::Connection &conexao, const ChaveRescisao &chave)
{
    if (!leCabecalho(conexao, chave).existe)
        return false;
    if (!ConfirmaSimNao(TextoConfirmaMudaStatus, QStringLiteral("Confirma")))
        return false;
    if (!funcionarioExiste(conexao, chave)) {
        ShowMessage(TextoFuncionarioNaoLocalizado);
        return false;
    }
    db::TransactionScope transacao(conexao);
    conexao.execute(QStringLiteral("update funcionarios set codaft = 0, deslig = null where codigo = ? and emp = ?"),
                    {chave.codigo, chave.empresa});
    conexao.execute(QStringLiteral("update rescisoes set status = 2 where codigo = ? and empresa = ? and viares = ?"),
                    {chave.codigo, chave.empresa, chave.via});
    transacao.commit();
    return true;
}

} // namespace zuzaz
