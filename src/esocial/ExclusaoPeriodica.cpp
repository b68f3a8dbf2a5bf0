#include "ExclusaoPeriodica.h"

#include "ESocialDM.h"
#include "EstadoESocial.h"
#include "EnvioExclusao.h"
#include "PeriodoFolha.h"
#include "payroll/Vinculos.h"
#include "data/RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

ExclusaoPeriodica::ExclusaoPeriodica(TDM_ESocial &esocial, db::Connection &conn)
    : m_esocial(esocial)
    , m_conn(conn)
{
}

ResultadoExclusao ExclusaoPeriodica::exclui(const LinhaFolhaES &linha, const QString &mesAno)
{
    ResultadoExclusao res;
    res.recusado = true;
    if (!envia)
        return res;
    const QString quem = QStringLiteral("funcionário ") + QString::number(linha.matFun) + QStringLiteral(" - ")
        + linha.nome.trimmed();
    auto recusa = [&](const QString &porque) {
        res.motivo = QStringLiteral("Exclusão (S-3000) não enviada para o ") + quem + QStringLiteral(": ") + porque
            + QLatin1Char('.');
        ShowMessage(res.motivo);
        return res;
    };

    ClientDataSet &c = *m_esocial.Controle_CDS;
    if (!c.active() || c.isEmpty())
        return recusa(QStringLiteral("nenhum envio selecionado no histórico"));
    const QString arquivo = c.fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed();
    const QString recibo = c.fieldByName(QStringLiteral("RECIBO")).asString().trimmed();
    QString mesAnoEnvio = c.fieldByName(QStringLiteral("MESANO")).asString().trimmed();
    if (mesAnoEnvio.isEmpty())
        mesAnoEnvio = mesAno;
    if (arquivo != QLatin1String("S-1200") && arquivo != QLatin1String("S-1202") && arquivo != QLatin1String("S-1210"))
        return recusa(QStringLiteral("o envio selecionado (") + (arquivo.isEmpty() ? QStringLiteral("sem evento") : arquivo)
                      + QStringLiteral(") não é uma remuneração (S-1200 ou S-1202) nem um pagamento (S-1210)"));
    if (recibo.isEmpty())
        return recusa(QStringLiteral("Numero do Recibo não localizado no envio ") + arquivo + QStringLiteral(" de ")
                      + mesAnoEnvio.left(2) + QLatin1Char('/') + mesAnoEnvio.mid(2)
                      + QStringLiteral("; consulte o protocolo do envio antes de excluí-lo"));
    if (valida && !valida())
        return res;
    if (!VerMesFechado(m_conn, mesAno))
        return res;

    TrabalhadorExclusao t;
    if (!leTrabalhadorExclusao(m_conn, empresa, linha.matFun, t))
        return recusa(QStringLiteral("funcionário não encontrado no cadastro"));
    EventoS3000 ev = exclusaoDoEnvio(arquivo, recibo, mesAnoEnvio, t.cpf, t.pis, t.categoria);
    monitor::ResultadoEnvio resultado{};
    if (!enviaExclusao(m_esocial, m_conn, envia, empresa, verProc, ev, mesAno, linha.matFun, arquivo, &resultado)) {
        if (resultado == monitor::ResultadoEnvio::NaoApagou)
            return recusa(QStringLiteral("o arquivo de retorno anterior não pôde ser excluído"));
        if (resultado == monitor::ResultadoEnvio::Recusado)
            return res;
        if (resultado == monitor::ResultadoEnvio::EmCurso)
            return recusa(QStringLiteral("a exclusão anterior ainda não tem resposta registrada"));
        return recusa(QStringLiteral("o monitor não respondeu"));
    }
    res.recusado = false;
    res.enviado = true;
    if (!reciboDaConsulta(consulta))
        return res;
    res.situacaoFolha = arquivo == QLatin1String("S-1210") ? QStringLiteral("1") : QStringLiteral("0");
    // The event declared every link of the worker whose log holds its receipt (one event per
    // worker and period): each of those payroll rows goes back with it, all or none.
    db::TransactionScope marcas(m_conn);
    m_conn.execute(QStringLiteral("update FOLGERAL set SIT_ES = ? where EMPRESA = ? and MESANO = ? and (MATFUN = ? "
                                  "or MATFUN in (select MATFUN from ES_CONTROLE where ARQUIVO = ? and MESANO = ? "
                                  "and RECIBO = ?))"),
                   {res.situacaoFolha, empresa, mesAno, linha.matFun, arquivo, mesAnoEnvio, recibo});
    // So did his links in the root's other companies (one employer for eSocial), and an S-1210
    // paid the termination of a link of his ended in the month: those go back with it, the
    // termination to its accepted S-2299 ("3").
    const QString raiz = RaizCnpjEmpresa(m_conn, empresa);
    if (raiz.isEmpty() || t.cpf.isEmpty()) {
        marcas.commit();
        return res;
    }
    const QString doEvento = QStringLiteral("(f.CODIGO = ? or f.CODIGO in (select MATFUN from ES_CONTROLE "
                                            "where ARQUIVO = ? and MESANO = ? and RECIBO = ?))");
    const auto folhas = m_conn.execute(
        QStringLiteral("select g.MATFUN, g.EMPRESA, e.CNPJ from FOLGERAL g join FUNCIONARIOS f on f.CODIGO = g.MATFUN "
                       "and f.EMP = g.EMPRESA join EMPRESA e on e.CODIGO = g.EMPRESA "
                       "where g.MESANO = ? and g.EMPRESA <> ? and f.CPF = ? and ")
            + doEvento,
        {mesAno, empresa, t.cpf, linha.matFun, arquivo, mesAnoEnvio, recibo});
    for (const auto &row : folhas.rows)
        if (mesmoDeclarante(empresa, raiz, row[1].toInt(), row[2].toString()))
            m_conn.execute(QStringLiteral("update FOLGERAL set SIT_ES = ? where MATFUN = ? and EMPRESA = ? "
                                          "and MESANO = ?"),
                           {res.situacaoFolha, row[0], row[1], mesAno});
    if (arquivo != QLatin1String("S-1210")) {
        marcas.commit();
        return res;
    }
    QDate inicio, fim;
    periodoS1200(mesAno, inicio, fim);
    const auto rescisoes = m_conn.execute(
        QStringLiteral("select r.CODIGO, r.EMPRESA, r.VIARES, e.CNPJ from RESCISOES r join FUNCIONARIOS f "
                       "on f.CODIGO = r.CODIGO and f.EMP = r.EMPRESA join EMPRESA e on e.CODIGO = r.EMPRESA "
                       "where r.SIT_ES = '9' and f.CPF = ? and r.SAIDA >= ? and r.SAIDA < ? and ")
            + doEvento,
        {t.cpf, inicio, inicio.addMonths(2), linha.matFun, arquivo, mesAnoEnvio, recibo});
    for (const auto &row : rescisoes.rows)
        if (mesmoDeclarante(empresa, raiz, row[1].toInt(), row[3].toString()))
            m_conn.execute(QStringLiteral("update RESCISOES set SIT_ES = '3' where CODIGO = ? and EMPRESA = ? "
                                          "and VIARES = ?"),
                           {row[0], row[1], row[2]});
    marcas.commit();
    return res;
}

} // namespace zuzaz
