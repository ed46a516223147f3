-- A self-employed contributor's multiple-link entries take the columns the entry screen and the
-- automation share with the employees' entries: the competences BDREFTERC .. BDREFTERCFIM, the
-- INSS and IRRF bases and values of the other link (BDBASEINSSNTER, BDVALORINSSNTER,
-- BDBASEIRRFNTER, BDVALORIRRFNTER), a linked third party (BDCODTERVINC) and, for an entry that
-- holds for every company, BDIDEMP 0 with BDCODEMP empty. The stored rows keep their values: the
-- columns are renamed, and the next migrations fill what is new and move the key.

-- The procedure reads the old columns; it is created again over the new ones once they stand (the
-- engine changes the schema when the migration is committed, so they follow in migrations of their own).
DROP PROCEDURE SP_KPXF_BASE_TTERC_MVINC_CALC;

-- The contributor's FGTS/GPS data per competence carry his SEFIP occurrence (5 to 8: more than one
-- link) and his eSocial category, which the multiple-link entries check and take. Added only where
-- the database lacks them.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'KPXF_BASE_TTERC_FGTSGPS'
                   AND RDB$FIELD_NAME = 'BDOCORRENCIATER')) THEN
        EXECUTE STATEMENT 'ALTER TABLE KPXF_BASE_TTERC_FGTSGPS ADD BDOCORRENCIATER INTEGER';
    IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'KPXF_BASE_TTERC_FGTSGPS'
                   AND RDB$FIELD_NAME = 'BDCATEGORIAESOCIAL')) THEN
        EXECUTE STATEMENT 'ALTER TABLE KPXF_BASE_TTERC_FGTSGPS ADD BDCATEGORIAESOCIAL INTEGER';
END^
SET TERM ; ^
