-- The competence row of the salario-familia table goes with the last of its bands, as it comes
-- with the first (KPXF_TABELAS_TSALFAMFAIXAS_AIU), in the transaction that removes the band:
-- whoever deletes bands (the entry screen, a consult, a download replacing a competence) leaves
-- no competence without bands behind.
SET TERM ^ ;
CREATE TRIGGER KPXF_TABELAS_TSALFAMFAIXAS_AUD FOR KPXF_TABELAS_TSALFAMFAIXAS
ACTIVE AFTER UPDATE OR DELETE POSITION 1
AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM KPXF_TABELAS_TSALFAMFAIXAS WHERE BDREFSF = OLD.BDREFSF)) THEN
        DELETE FROM KPXF_TABELAS_TSALFAM WHERE BDREFSF = OLD.BDREFSF;
END^
SET TERM ; ^
