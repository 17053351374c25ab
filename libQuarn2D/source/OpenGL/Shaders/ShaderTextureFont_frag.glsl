#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec2 vUV;
in vec4 vColor;
uniform sampler2D texture1;
uniform sampler2D textureMask;
uniform int maskLevel;
uniform vec2 viewPort;
uniform vec4 baseColor;
out vec4 fragColor;

void main()
{
    float coverage = texture(texture1, vUV).a;
    if (maskLevel > 0 && textureLod(textureMask, gl_FragCoord.xy / viewPort, 0.0).r < float(maskLevel))
        discard;
    fragColor = vColor * vec4(1.0, 1.0, 1.0, coverage) * baseColor;
}
