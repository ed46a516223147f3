-- An event is looked up by its key before each request (a pending one is reused, an accepted one
-- retified): the key's index keeps that lookup from reading every event of the kind, which a run
-- requesting thousands of events did once per event.
CREATE INDEX IX_KPX_ESOCIAL_TARQUIVO_CHAVE ON KPX_ESOCIAL_TARQUIVO (BDCODEMP, BDCODTIPO, BDCHAVE);
