-- The key a scheduled run proves its user with (the file named by "run.key_file" holds the key
-- itself), kept only as a salted hash like the password ("pbkdf2-sha256$<iterations>$<salt>$<hash>").
-- A user without one can run unattended only by typing his password.
ALTER TABLE TUSUARIOS ADD BDCHAVEEXECUCAO VARCHAR(200);
