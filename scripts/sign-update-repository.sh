#!/usr/bin/env bash
# Keys and signatures of update repositories (OpenSSL 3, Ed25519).
#
#   sign-update-repository.sh keygen  <private.pem> <public.pub>
#       Makes a signing key pair. Keep private.pem secret and out of the repository;
#       build the client with -DTMS_UPDATE_PUBLIC_KEY=<public.pub> to ship the public half.
#   sign-update-repository.sh publish <private.pem> <repository> <package> <version> <archive.zip>
#       Copies the archive into the repository folder, writes its "Updates.xml" offering
#       that one package (for example com.oxmerecorp.velquortms 10.27.0) and signs it.
#   sign-update-repository.sh sign    <private.pem> <repository>
#       Signs a hand-written "Updates.xml" as it is ("Updates.xml.sig").
#   sign-update-repository.sh hash    <archive.zip>
#       Prints the Size and Sha256 attributes of the archive's <UpdateFile> element.
#
# An archive is a zip of the files to put into the installation folder, with paths
# relative to it (zip -r ../velquortms-10.27.0.zip . from a prepared folder).
set -euo pipefail

die() { echo "$*" >&2; exit 2; }

attributes() {
    local size sha
    size=$(stat -c %s "$1")
    sha=$(openssl dgst -sha256 -r "$1" | cut -d' ' -f1)
    echo "Size=\"$size\" Sha256=\"$sha\""
}

sign() {
    [[ -f "$2/Updates.xml" ]] || die "no Updates.xml in $2"
    openssl pkeyutl -sign -rawin -inkey "$1" -in "$2/Updates.xml" -out "$2/Updates.xml.sig"
}

case "${1:-}" in
keygen)
    (($# == 3)) || die "usage: $0 keygen <private.pem> <public.pub>"
    [[ ! -e "$2" ]] || die "$2 exists already"
    (umask 077 && openssl genpkey -algorithm ed25519 -out "$2")
    openssl pkey -in "$2" -pubout -outform DER | tail -c 32 | base64 > "$3"
    ;;
publish)
    (($# == 6)) || die "usage: $0 publish <private.pem> <repository> <package> <version> <archive.zip>"
    key=$2 repository=$3 package=$4 version=$5 archive=$6
    mkdir -p "$repository"
    name=$(basename "$archive")
    [[ "$(realpath "$archive")" == "$(realpath -m "$repository/$name")" ]] || cp "$archive" "$repository/$name"
    cat > "$repository/Updates.xml" <<XML
<?xml version="1.0"?>
<Updates>
  <ApplicationName>Velquor TMS</ApplicationName>
  <PackageUpdate>
    <Name>$package</Name>
    <Title>Velquor TMS</Title>
    <Version>$version</Version>
    <ReleaseDate>$(date +%F)</ReleaseDate>
    <UpdateFile $(attributes "$repository/$name")>$name</UpdateFile>
  </PackageUpdate>
</Updates>
XML
    sign "$key" "$repository"
    ;;
sign)
    (($# == 3)) || die "usage: $0 sign <private.pem> <repository>"
    sign "$2" "$3"
    ;;
hash)
    (($# == 2)) || die "usage: $0 hash <archive.zip>"
    attributes "$2"
    ;;
*)
    sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
